/*
 * Gives engine tests a frame-by-frame world without real time: the test moves a manual clock and
 * each frame sees exactly that much time pass. Recorder turns the hooks a behaviour receives into
 * journal lines, and its callbacks let a test act from inside a hook.
 */
#pragma once
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane::Platform::Testing {

// A fresh engine on a manual clock; `Step` advances the clock and runs one frame.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scheduler is a single instance shared by all tests in the process, so it is reset on
        // both sides of each test.
        MainScheduler::Instance().Reset();
        // Installed before the engine is built, so the engine starts on the manual clock.
        Clock::Install(&clock);
        engine = std::make_unique<Engine>(Settings());
    }
    void TearDown() override {
        engine.reset();
        MainScheduler::Instance().Reset();
    }
    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect.
    virtual EngineSettings Settings() { return {}; }

    void Step(double seconds = 1.0 / 30) {
        clock.Advance(seconds);
        engine->Frame();
    }
    // Runs separate frames: five of 0.5 s are not the same as one of 2.5 s, because limits per
    // frame and switches between states apply to each.
    void Steps(int count, double seconds = 1.0 / 30) {
        for (int index = 0; index < count; ++index) {
            Step(seconds);
        }
    }

    ManualClock clock;
    std::unique_ptr<Engine> engine;
};

// Writes every hook it receives, as "<name>.<hook>", into a shared journal.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    std::function<void(Recorder&)> onUpdate;
    // On an active object the create hook runs inside AddBehaviour, so setting this on the
    // returned reference is too late. It works while the object is still inactive.
    std::function<void(Recorder&)> onCreate;
    std::function<void(Recorder&)> onDestroy;

protected:
    void OnCreate() override {
        Write("create");
        if (onCreate) {
            onCreate(*this);
        }
    }
    void OnEnable() override { Write("enable"); }
    void OnStart() override { Write("start"); }
    void OnFixedStep() override { Write("fixed"); }
    void OnUpdate() override {
        // Written before the callback, so the line is there even when the callback throws.
        Write("update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnLateUpdate() override { Write("late"); }
    void OnPostRender() override { Write("postrender"); }
    void OnPause(bool paused) override { Write(paused ? "pause" : "resume"); }
    void OnDisable() override { Write("disable"); }
    void OnDestroy() override {
        Write("destroy");
        if (onDestroy) {
            onDestroy(*this);
        }
    }

private:
    void Write(const char* hook) { _journal.push_back(_name + "." + hook); }
    // The engine ends its behaviours in TearDown, after the test body, so this has to refer to a
    // member of the fixture and not to a local of the test.
    std::vector<std::string>& _journal;
    std::string _name;
};

}  // namespace Ulvane::Platform::Testing
