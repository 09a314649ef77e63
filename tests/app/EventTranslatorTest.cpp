#include "EventTranslator.h"

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Journal : public engine::TouchDelegate {
public:
    bool touchBegan(engine::Touch*) override {
        lines.push_back("began");
        return true;
    }
    void touchMoved(engine::Touch*) override { lines.push_back("moved"); }
    void touchEnded(engine::Touch*) override { lines.push_back("ended"); }
    void touchCancelled(engine::Touch*) override { lines.push_back("cancelled"); }

    std::vector<std::string> lines;
};

class IgnoringListener : public EventTranslator::Listener {
    void quitRequested() override {}
    void toggleFullscreen() override {}
    void surfaceResized(int, int) override {}
    void wentToBackground() override {}
    void cameToForeground() override {}
};

class Mouse : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A software-rendered window needs no GL context, and drivers unloaded at the end would leave
        // the leak checker nothing to name.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 100, 200, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        events = std::make_unique<EventTranslator>(window, renderer, listener);
        engine::Director::instance().getTouchDispatcher().addTargetedDelegate(&journal, 0, true);
    }
    void TearDown() override {
        engine::Director::instance().getTouchDispatcher().removeDelegate(&journal);
        events.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        events->handle(e);
    }
    void motion(int x, int y, Uint32 buttons) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = buttons;
        events->handle(e);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    IgnoringListener listener;
    Journal journal;
    std::unique_ptr<EventTranslator> events;
};

} // namespace

TEST_F(Mouse, TheLeftButtonIsTheFinger) {
    motion(10, 10, 0);
    button(SDL_MOUSEBUTTONDOWN, 10, 10);
    motion(20, 20, SDL_BUTTON_LMASK);
    button(SDL_MOUSEBUTTONUP, 20, 20);
    motion(30, 30, 0);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(Mouse, AMissedReleaseEndsTheTouchAtTheNextMoveAndTheNextClickStartsAnother) {
    button(SDL_MOUSEBUTTONDOWN, 10, 10);
    motion(20, 20, SDL_BUTTON_LMASK);
    motion(30, 30, 0); // the release happened where we could not see it
    motion(40, 40, 0);
    button(SDL_MOUSEBUTTONDOWN, 40, 40);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"began", "moved", "ended", "began"}));
}
