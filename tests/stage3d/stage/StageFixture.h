/*
 * Gives stage tests an engine whose time moves only when a test moves it, an avatar slot that
 * records calls instead of drawing, and template text for eight chairs. The slot's entries go into
 * one static journal shared by its instances, so calls on different slots keep their relative
 * order and the object's name tells them apart. The fixture installs its manual clock, builds the
 * engine, registers the components and empties the journal; a test then steps frames and takes the
 * journal to compare. The installed clock is a member of the fixture, so teardown destroys the
 * engine first and uninstalls the clock last.
 */
#pragma once
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/render/Material.h"
#include "stage3d/stage/IPlayerSlot.h"
#include "stage3d/stage/StageComponents.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// An avatar slot that notes what it was asked, as "<slot>.<call> <argument>", and answers loads
// at once.
class FakeSlot : public Platform::Behaviour, public IPlayerSlot {
public:
    // Static because slots are created from template text by type name, which leaves a test no
    // instance to hand a journal to. It outlives each test, so a fixture has to clear it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    const std::optional<Character3DData>& Model() const override { return _model; }
    void LoadModel(std::optional<Character3DData> data, std::function<void(Platform::SceneObject*)> callback,
                   std::optional<int> userId, int /*carprivilege*/) override {
        _userId = userId.value_or(0);
        // Written before the move below, which would leave the strings in `data` unspecified.
        Write("load", data ? data->sex + "/" + data->suit : "none");
        _model = std::move(data);
        if (callback) {
            callback(&Object());
        }
    }
    // Only noted: Model() and UserId() keep the values of the last load.
    void DestroyModel() override { Write("destroy"); }
    int UserId() const override { return _userId; }
    void ChangeClothes(int modelType, const Character3DData& data) override {
        Write("clothes", fmt::format("{} {}", modelType, data.suit));
    }
    void Greeting() override { Write("greeting"); }
    void Sing() override { Write("sing"); }
    void SingIdle() override { Write("singidle"); }
    void Farewell() override { Write("farewell"); }
    void ShowMicrophone() override { Write("microphone"); }
    void SetAction(int groupId, int actionId) override { Write("action", fmt::format("{} {}", groupId, actionId)); }
    void SetGiftModel(const Prop3DData& prop, float blend) override {
        Write("prop", fmt::format("{} {}", prop.name, blend));
    }
    void ClearGiftModel() override { Write("clearprop"); }
    void ReceiveGift(const Prop3DData& prop, int state) override {
        Write("receive", fmt::format("{} {}", prop.name, state));
    }
    // `completed` runs inside the call, after the entry is written, so whatever it sets off is
    // journalled after the send.
    void SendGift(const Prop3DData& prop, int state, std::function<void()> completed) override {
        Write("send", fmt::format("{} {}", prop.name, state));
        if (completed) {
            completed();
        }
    }

private:
    void Write(const char* call, const std::string& argument = "") {
        // For example, the object "seat1" with the call "action" and the argument "2 5" gives
        // "seat1.action 2 5"; an empty argument leaves no trailing space.
        Journal().push_back(Object().Name() + "." + call + (argument.empty() ? "" : " " + argument));
    }
    std::optional<Character3DData> _model;
    int _userId = 0;
};

// A fresh engine on a manual clock with the stage's components and "FakeSlot".
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
        engine = std::make_unique<Platform::Engine>();
        StageComponents::Register(engine->Components());
        engine->Components().Register<FakeSlot>("FakeSlot");
        engine->Components().Register<Platform::MeshRenderer>("Renderer");
        engine->Components().Register<Platform::Camera>("Camera");
        FakeSlot::Journal().clear();
    }
    void TearDown() override {
        engine.reset();
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(nullptr);
    }
    void Step(double seconds = 1.0 / 30) {
        clock.Advance(seconds);
        engine->Frame();
    }
    void Run(double seconds, double frame = 1.0 / 30) {
        // The 1e-9 absorbs the rounding of the summed frames: if thirty additions of 1/30 came out
        // just under 1, a 31st frame would run without it.
        for (double passed = 0; passed < seconds - 1e-9; passed += frame) {
            Step(frame);
        }
    }
    std::vector<std::string> TakeJournal() { return std::exchange(FakeSlot::Journal(), {}); }

    // Accepts the result of a failed lookup: a null object, a missing renderer or an empty
    // material list all give the default colour.
    static Platform::Color ColorOf(Platform::SceneObject* object) {
        auto* renderer = object != nullptr ? object->GetBehaviour<Platform::MeshRenderer>() : nullptr;
        if (renderer == nullptr || renderer->Materials().empty()) {
            return {};
        }
        return renderer->Materials()[0]->baseColor;
    }

    Platform::ManualClock clock{0};
    std::unique_ptr<Platform::Engine> engine;
};

// The eight chairs as the room template places them under "zhuanyi" (and as the seat-game
// group "match" sees them), each with its renderer, number plates and avatar slot.
inline std::string ChairsJson(bool seatCells) {
    // The result is a bare list of array elements, with a comma before every chair but the first,
    // so the caller supplies the surrounding brackets. Doubled braces are literal ones to fmt.
    std::string chairs;
    for (int chair = 1; chair <= 8; ++chair) {
        chairs += fmt::format(
            R"({}{{"name": "zhuanyi_{}", "components": [{}],
                "children": [
                  {{"name": "model", "components": [{{"type": "FakeSlot"}}]}},
                  {{"name": "Bones_zhuanyi", "children": [
                    {{"name": "zhuanyi_D", "components": [{{"type": "Renderer"}}]}},
                    {{"name": "Bone001", "children": [
                      {{"name": "shuzi1", "components": [{{"type": "Renderer"}}]}},
                      {{"name": "shuzi2", "components": [{{"type": "Renderer"}}]}}]}}]}}]}})",
            chair == 1 ? "" : ",", chair, seatCells ? R"({"type": "SeatCell"})" : "");
    }
    return chairs;
}

}  // namespace Ulvane::Testing
