// Driver commands against the in-process module, on the manual clock, so that waits are exact.
#include "desktop/Driver.h"
#include "support/app/HeadlessApp.h"

#include "platform/engine/Engine.h"
#include "platform/render/Canvas.h"
#include "ui/OnScreenKeyboard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Ulvane {
namespace {

// Feeds text commands to a driver and checks its JSON answers against an app running in the same
// process. The target passes the driver's calls on to the app, while the fixture queues a line,
// steps the driver between frames and parses the answer that its callback collected. Time comes
// from the app's clock, so waits can be measured to within two frames. Quitting only sets a flag,
// which leaves the app usable for the checks that follow.
class AppTarget final : public DriverTarget {
public:
    explicit AppTarget(Testing::HeadlessApp& app) : _app(app) {}
    ScreenProbe Screen() override { return _app.Screen(); }
    // An empty string means success; other text is the error.
    std::string SaveShot(const std::string& path) override { return _app.Paint().WritePng(path) ? "" : "cannot"; }
    FrameStats TakeStats() override { return {.scene = _app.SceneName()}; }
    void SetPaused(bool paused) override { _app.Engine().SetPaused(paused); }
    void Quit() override { quit = true; }
    bool quit = false;

private:
    Testing::HeadlessApp& _app;
};

class DriverCommandsTest : public ::testing::Test {
protected:
    // Runs `line` and steps frames until it answers (at most `seconds` of clock time).
    nlohmann::json Run(const std::string& line, double seconds = 5) {
        // An answer is recognised by the list growing, so earlier answers may stay in it.
        const auto before = answers.size();
        driver.Push(line);
        app.WaitUntil(
            [&] {
                driver.Step(app.Clock().Now());
                return answers.size() > before;
            },
            seconds);
        // If the time runs out first, the result is a null JSON value.
        return answers.size() > before ? nlohmann::json::parse(answers.back()) : nlohmann::json();
    }

    // The order matters: the target refers to the app, and the driver to the target and the
    // answers, so each is built before its user and destroyed after it.
    Testing::HeadlessApp app;
    AppTarget target{app};
    std::vector<std::string> answers;
    Driver driver{target, [this](const std::string& line) { answers.push_back(line); }};
};

TEST_F(DriverCommandsTest, WaitsEndOnTheTextOrAtTheirDeadline) {
    const auto shown = Run("wait 5 美好歌声");
    EXPECT_EQ(shown["ok"], true);
    EXPECT_EQ(shown["element"]["text"], "稍等～ 美好歌声正在路上...");

    const double start = app.Clock().Now();
    // The limit of 3 s exceeds the command's 1.5 s, so the driver's own deadline ends the wait.
    const auto missing = Run("wait 1.5 从未出现", 3);
    EXPECT_EQ(missing["ok"], false);
    // A deadline is noticed only when the driver is stepped, hence the tolerance of two frames.
    EXPECT_NEAR(app.Clock().Now() - start, 1.5, 2 * Testing::HeadlessApp::FrameSeconds);

    const double slept = app.Clock().Now();
    EXPECT_EQ(Run("sleep 0.5")["ok"], true);
    EXPECT_NEAR(app.Clock().Now() - slept, 0.5, 2 * Testing::HeadlessApp::FrameSeconds);

    EXPECT_EQ(Run("wait-for 5 text")["element"]["name"], "text");
    EXPECT_EQ(Run("wait nope")["error"], "usage: wait SECONDS TEXT");
    EXPECT_EQ(Run("tree please")["error"], "usage: tree (no arguments)");
    EXPECT_EQ(Run("tap text 9")["error"], "there is no visible element 'text' number 9");
    // Commands queued together are answered in order, each once.
    answers.clear();
    driver.Push("pause");
    driver.Push("");
    driver.Push("resume");
    driver.Push("quit");
    driver.Push("stats");
    // One step handles the whole queue. Five lines give three answers: the empty line gets none,
    // and neither does "stats", which follows "quit".
    driver.Step(app.Clock().Now());
    EXPECT_EQ(answers, (std::vector<std::string>{R"({"ok":true})", R"({"ok":true})", R"({"ok":true})"}));
    EXPECT_TRUE(target.quit);
    EXPECT_TRUE(driver.Idle());
}

TEST_F(DriverCommandsTest, TypeConfirmsTypeRawLeavesTheKeyboardOpenAndKeyPressesOne) {
    // A limit of 0 does not cut the text: it grows from three characters to seven below.
    const auto keyboard = OnScreenKeyboard::Open("晚上好", 0);
    EXPECT_EQ(Run("type-raw @")["ok"], true);
    EXPECT_TRUE(keyboard->IsVisible());
    EXPECT_EQ(keyboard->Text(), "晚上好@");
    // The text is appended to what is there, and then the keyboard is confirmed.
    EXPECT_EQ(Run("type 林小满")["ok"], true);
    EXPECT_EQ(keyboard->GetStatus(), OnScreenKeyboard::Status::Done);
    EXPECT_EQ(keyboard->Text(), "晚上好@林小满");
    EXPECT_EQ(Run("type-raw x")["ok"], false) << "nothing is open any more";

    const auto next = OnScreenKeyboard::Open("好😀", 0);
    // One press removes the whole emoji, though it takes four bytes in UTF-8.
    EXPECT_EQ(Run("key backspace")["ok"], true);
    EXPECT_EQ(next->Text(), "好");
    EXPECT_EQ(Run("key escape")["ok"], true);
    EXPECT_EQ(next->GetStatus(), OnScreenKeyboard::Status::Canceled);
    // The first escape closed the keyboard, so this one has nothing to act on.
    EXPECT_EQ(Run("key escape")["ok"], false);
    EXPECT_EQ(Run("key tab")["error"], "usage: key enter|escape|backspace|delete|left|right|home|end");
}

}  // namespace
}  // namespace Ulvane
