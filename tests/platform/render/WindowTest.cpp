#include "platform/render/Canvas.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace Ulvane::Platform {
namespace {

using Type = WindowEvent::Type;

std::unique_ptr<Window> Headless() {
    std::string error;
    auto window =
        Window::Create({.width = 375, .height = 600, .scale = 2, .mode = WindowOptions::Mode::Headless}, error);
    if (!window) {
        ADD_FAILURE() << "no headless window: " << error;
    }
    return window;
}

bool VideoAvailable() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool available = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (available) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return available;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!VideoAvailable()) {
            GTEST_SKIP() << "the offscreen video driver does not start here: " << SDL_GetError();
        }
    }
};

TEST_F(WindowTest, HeadlessWindowPresentsACanvas) {
    const auto window = Headless();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->PixelWidth(), 750);
    EXPECT_EQ(window->PixelHeight(), 1200);
    EXPECT_NE(window->Backend(), "none");
    Canvas canvas(window->PixelWidth(), window->PixelHeight());
    canvas.Clear({1, 0.5F, 0, 1});
    window->Present(canvas);
    if (window->Backend() == "gles") {
        // The offscreen driver draws into a single buffer, so what was shown can be read back.
        unsigned char pixel[4] = {};
        glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 255);
        EXPECT_NEAR(pixel[1], 128, 2);
        EXPECT_EQ(pixel[2], 0);
    }
}

// A scene of the window's size goes out in one pass, a smaller one stretched in two; the
// canvas lies over either by its alpha, to the same pixels.
TEST_F(WindowTest, CanvasOverASceneShowsTheSameInOneOrTwoPasses) {
    const auto window = Headless();
    ASSERT_TRUE(window);
    if (window->Backend() != "gles" || !window->MakeCurrent()) {
        GTEST_SKIP() << "no GL window here";
    }
    const int width = window->PixelWidth(), height = window->PixelHeight();
    Canvas canvas(width, height);
    canvas.Clear({0, 0, 0, 0});
    canvas.ClearArea({0, 0, 375, 100}, {1, 1, 1, 0.5F});            // half over the scene
    canvas.ClearArea({0, 100, 375, 100}, {0.2F, 0.6F, 1, 1});       // opaque
    canvas.ClearArea({100, 300, 50, 200}, {1, 0.3F, 0.1F, 0.25F});  // a quarter, lower down
    const auto shown = [&](int sceneWidth, int sceneHeight) {
        RenderTexture scene(sceneWidth, sceneHeight);
        scene.BindFramebuffer();
        glViewport(0, 0, sceneWidth, sceneHeight);
        glClearColor(0.8F, 0.1F, 0.3F, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        window->Present(canvas, scene);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const auto onePass = shown(width, height);
    const auto twoPasses = shown(width / 5, height / 5);
    int differing = 0;
    for (std::size_t index = 0; index < onePass.size(); ++index) {
        differing += std::abs(onePass[index] - twoPasses[index]) > 1 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    // Rows count from the bottom: the top band is white half over the scene, the next one opaque.
    const auto at = [&](int x, int y) {
        return &onePass[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
    };
    EXPECT_NEAR(at(10, 10)[0], 128 + 0.8 * 127, 2);
    EXPECT_NEAR(at(10, 10)[1], 128 + 0.1 * 127, 2);
    EXPECT_NEAR(at(10, 150)[0], 51, 1);
    EXPECT_NEAR(at(10, 150)[2], 255, 1);
    EXPECT_NEAR(at(10, 700)[0], 204, 1);  // the scene alone
    EXPECT_NEAR(at(10, 700)[1], 26, 1);
    EXPECT_EQ(at(10, 700)[3], 255);
}

// Each frame sends only the areas that changed, into textures taken in turn: whichever one
// shows must hold every change made since it last showed, and nothing else.
TEST_F(WindowTest, ChangedAreasReachEveryTextureInTurn) {
    const auto window = Headless();
    ASSERT_TRUE(window);
    if (window->Backend() != "gles") {
        GTEST_SKIP() << "no GL window here";
    }
    const int width = window->PixelWidth(), height = window->PixelHeight();
    Canvas canvas(width, height);
    canvas.Clear({0, 0, 0, 1});
    window->Present(canvas);
    const std::vector<std::pair<Rect, Color>> changes = {
        {{0, 0, 100, 100}, {1, 0, 0, 1}},    {{200.5F, 300.25F, 50, 70}, {0, 1, 0, 1}},
        {{0, 1100, 750, 100}, {0, 0, 1, 1}}, {{50, 50, 100, 20}, {1, 1, 0, 1}},
        {{700, 0, 50, 1200}, {1, 0, 1, 1}},  {{10, 10, 5, 5}, {0, 1, 1, 1}},
        {{300, 600, 0, 0}, {1, 1, 1, 1}},  // an empty area sends nothing
    };
    for (std::size_t step = 0; step < changes.size(); ++step) {
        const auto& [area, color] = changes[step];
        canvas.ClearArea(area, color);
        const std::vector<Rect> changed{area};
        window->Present(canvas, &changed);
        window->MakeCurrent();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        std::vector<std::uint32_t> shown(static_cast<std::size_t>(width * height));
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto want = canvas.Pixels()[static_cast<std::size_t>(y * width + x)];  // 0xAARRGGBB
                const auto* got = reinterpret_cast<const unsigned char*>(
                    &shown[static_cast<std::size_t>((height - 1 - y) * width + x)]);
                wrong += got[0] != (want >> 16 & 255) || got[1] != (want >> 8 & 255) || got[2] != (want & 255) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "after change " << step;
        window->ShowPresented();
    }
}

TEST_F(WindowTest, TurnsEventsIntoLayoutUnits) {
    const auto window = Headless();
    ASSERT_TRUE(window);
    window->PollEvents();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 300;
    SDL_PushEvent(&down);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2;
    wheel.wheel.mouseX = 40;
    wheel.wheel.mouseY = 60;
    SDL_PushEvent(&wheel);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "歌声", sizeof text.text.text);
    SDL_PushEvent(&text);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    SDL_strlcpy(editing.edit.text, "ge", sizeof editing.edit.text);
    editing.edit.start = 2;
    SDL_PushEvent(&editing);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    const auto events = window->PollEvents();
    ASSERT_EQ(events.size(), 6U);
    EXPECT_EQ(events[0].type, Type::MouseDown);
    EXPECT_FLOAT_EQ(events[0].x, 50);
    EXPECT_FLOAT_EQ(events[0].y, 150);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[1].type, Type::Wheel);
    EXPECT_FLOAT_EQ(events[1].wheelY, -2);
    EXPECT_FLOAT_EQ(events[1].x, 20);
    EXPECT_FLOAT_EQ(events[1].y, 30);
    EXPECT_EQ(events[2].type, Type::KeyDown);
    EXPECT_EQ(events[2].key, Key::Backspace);
    EXPECT_EQ(events[3].type, Type::TextInput);
    EXPECT_EQ(events[3].text, "歌声");
    EXPECT_EQ(events[4].type, Type::TextEditing);
    EXPECT_EQ(events[4].text, "ge");
    EXPECT_EQ(events[4].editStart, 2);
    EXPECT_EQ(events[5].type, Type::Quit);
    EXPECT_TRUE(window->PollEvents().empty());
}

TEST_F(WindowTest, TextInputStartsOnlyWhenAsked) {
    const auto window = Headless();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->TextInputActive());
    EXPECT_FALSE(SDL_IsTextInputActive());
    window->StartTextInput({0, 500, 375, 40});
    EXPECT_TRUE(window->TextInputActive());
    EXPECT_TRUE(SDL_IsTextInputActive());
    window->StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST(WindowWithoutDisplayTest, NoWindowKeepsInjectedEvents) {
    std::string error;
    const auto window = Window::Create({.width = 375, .height = 812, .mode = WindowOptions::Mode::None}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->Backend(), "none");
    window->Present(Canvas(10, 10));
    window->Inject({.type = Type::MouseDown, .x = 5, .y = 6});
    const auto events = window->PollEvents();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_FLOAT_EQ(events[0].y, 6);
    EXPECT_TRUE(window->PollEvents().empty());
}

}  // namespace
}  // namespace Ulvane::Platform
