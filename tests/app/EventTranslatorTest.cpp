/*
 * Feeds hand-made SDL mouse events to an EventTranslator and checks which touch calls come out at
 * the other end. The fixture opens a hidden window and registers a journal with the director's
 * touch dispatcher; events go through the translator to that journal, and the tests compare its
 * lines with the expected sequence.
 */
#include "EventTranslator.h"

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Writes down each call as one line in order of arrival, so a single comparison covers both what
// came and what did not. touchBegan() returns true to claim the touch; otherwise its later moves
// and end would not be delivered here.
class Journal : public engine::TouchDelegate {
public:
    bool touchBegan(engine::Touch*) override {
        lines.push_back("began");
        return true;
    }
    void touchMoved(engine::Touch*) override { lines.push_back("moved"); }
    void touchEnded(engine::Touch*) override { lines.push_back("ended"); }
    void touchCancelled(engine::Touch*) override { lines.push_back("cancelled"); }
    bool scrollWheel(engine::Vec2 at, engine::Vec2 delta) override {
        lines.push_back("wheel " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " by " +
                        std::to_string(int(delta.x)) + "," + std::to_string(int(delta.y)));
        return true;
    }

    std::vector<std::string> lines;
};

// The translator needs a listener to be built; these tests look only at touches, so its calls do
// nothing.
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
        // Both settings have to precede the window: SDL reads them when it starts video and
        // creates the renderer. They let the tests run without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        engine::sdl::SdlWindow::Options o;
        o.width = 100;
        o.height = 200;
        o.hidden = true;
        std::string error;
        window = engine::sdl::SdlWindow::create(o, &error);
        ASSERT_NE(window, nullptr) << error;
        events = std::make_unique<EventTranslator>(window->window(), window->renderer(), listener);
        engine::Director::instance().getTouchDispatcher().addTargetedDelegate(&journal, 0, true);
    }
    void TearDown() override {
        // The dispatcher belongs to the director and outlives the fixture, so it must not keep a
        // pointer to this journal.
        engine::Director::instance().getTouchDispatcher().removeDelegate(&journal);
        // The translator was given the window's handles, so it goes before the window.
        events.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A left-button press or release, or a move with the given buttons held.
    void mouse(Uint32 type, int x, int y, Uint32 buttonsHeld = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = buttonsHeld;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        events->handle(e);
    }

    IgnoringListener listener;
    Journal journal;
    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::unique_ptr<EventTranslator> events;
};

} // namespace

// The wheel goes to the touch delegates at the pointer, in view coordinates (y up), turned the way
// the desktop says (a "natural" flipped wheel is turned back).
TEST_F(Mouse, TheWheelIsOfferedWhereThePointerIs) {
    for (Uint32 direction : {Uint32(SDL_MOUSEWHEEL_NORMAL), Uint32(SDL_MOUSEWHEEL_FLIPPED)}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(window->window());
        e.wheel.y = -2;
        e.wheel.preciseY = -2;
        e.wheel.direction = direction;
        e.wheel.mouseX = 10;
        e.wheel.mouseY = 50;
        events->handle(e);
    }
    // The window is 200 high, so 50 from the top becomes 150 from the bottom. The flipped event
    // carries the same -2 and comes out as 2.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"wheel 10,150 by 0,-2", "wheel 10,150 by 0,2"}));
}

TEST_F(Mouse, TheLeftButtonIsTheFinger) {
    // No button is held here or in the last move, so neither leaves a line.
    mouse(SDL_MOUSEMOTION, 10, 10);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    mouse(SDL_MOUSEMOTION, 20, 20, SDL_BUTTON_LMASK);
    mouse(SDL_MOUSEBUTTONUP, 20, 20);
    mouse(SDL_MOUSEMOTION, 30, 30);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(Mouse, AMissedReleaseEndsTheTouchAtTheNextMoveAndTheNextClickStartsAnother) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    mouse(SDL_MOUSEMOTION, 20, 20, SDL_BUTTON_LMASK);
    mouse(SDL_MOUSEMOTION, 30, 30); // the release happened where we could not see it
    // The touch has already ended, so this move adds nothing, not even a second end.
    mouse(SDL_MOUSEMOTION, 40, 40);
    mouse(SDL_MOUSEBUTTONDOWN, 40, 40);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"began", "moved", "ended", "began"}));
}
