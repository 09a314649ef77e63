/*
 * Plays a list of steps against the running game by pushing SDL events into the queue, so input
 * takes the same path as a player's. beforeFrame carries out steps until one needs a frame to
 * pass; next_ marks the step in hand and framesInStep_ how long it has waited. A tap is first held
 * back until its control stands still, and its down and up then share one point. Log lines are
 * gathered from construction on for the steps that expect them. When the program closes,
 * programEnded settles what is left. The first failure is kept as text in failure_.
 */
#include "ScriptRunner.h"

#include "ControlFinder.h"
#include "ScriptReader.h"
#include "board/MyBoard.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/sdl/WindowPoints.h"
#include "model/MyGame.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

using Kind = ScriptStep::Kind;

// The kinds that change something in the game. Waits count their own frames, and screenshots and
// log checks only look, so several of those can run before the same frame.
bool isInput(Kind kind) {
    return kind != Kind::Wait && kind != Kind::WaitScreen && kind != Kind::Screenshot &&
           kind != Kind::ExpectLog;
}

bool isTap(const ScriptStep& step) {
    return step.place == ScriptStep::Place::ControlText || step.place == ScriptStep::Place::ControlIcon;
}

// A screen on its way in or out takes no taps a player could aim.
bool isChangingScreen() {
    engine::Director& director = engine::Director::instance();
    return director.hasPendingScene() ||
           dynamic_cast<engine::TransitionScene*>(director.getRunningScene()) != nullptr;
}

std::vector<ControlFinder::Control> tappableControls() {
    engine::Director& director = engine::Director::instance();
    return ControlFinder::tappable(director.getRunningScene(), director.getWinSize());
}

// With no scene running this gives the invalid tag, which a script's wait can still compare and
// report.
int currentScreen() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene ? scene->getTag() : engine::Node::kInvalidTag;
}

// View coordinates (pixels, y up) to window coordinates (points, y down): the inverse of what the
// event translator does with the mouse.
void pushMouse(Uint32 type, SDL_Point at, bool fingerDown, SDL_Window* window) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        // A move carries the button state too, which is how a drag is told from a mouse passing
        // over the window.
        e.motion.state = fingerDown ? SDL_BUTTON_LMASK : 0;
        e.motion.x = at.x;
        e.motion.y = at.y;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
    }
    SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key, SDL_Window* window) {
    // The zeroed event leaves repeat at 0, and the event translator ignores back keys that repeat.
    // The key's release follows at once, so nothing stays pressed.
    SDL_Event e{};
    e.key.windowID = SDL_GetWindowID(window);
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Only the message is sent: the real window keeps its focus and its state, and the game merely
// reacts as if they had changed.
void pushWindowEvent(Uint8 event, SDL_Window* window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = event;
    SDL_PushEvent(&e);
}

} // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::string scriptFile, std::string shotDir,
                           SaveFrame saveFrame)
    : steps_(std::move(steps)), scriptFile_(std::move(scriptFile)), shotDir_(std::move(shotDir)),
      saveFrame_(std::move(saveFrame)) {
    // The sink holds this object's address, so the runner must stay where it is for as long as the
    // sink is set; the destructor takes it out again.
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
}

ScriptRunner::~ScriptRunner() {
    engine::setLogSink({});
}

ScriptRunner::Status ScriptRunner::beforeFrame(SDL_Window* window, SDL_Renderer* renderer) {
    // Running means a frame should be drawn before the next call. Steps that need no frame go
    // round the loop and are all dealt with in this one.
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        // "wait 3" returns Running with the counter at 0, 1 and 2; the fourth call finds 3, passes
        // on and starts the next step at once.
        if (step.kind == Kind::Wait && framesInStep_ < step.frames) {
            ++framesInStep_;
            ++frame_;
            return Status::Running;
        }
        // The screen is compared before the limit, so one that arrives just as the frames run out
        // still counts. A screen already shown costs no frame.
        if (step.kind == Kind::WaitScreen && currentScreen() != step.screen) {
            if (framesInStep_ >= step.frames)
                return fail(step, "screen " + ScriptReader::screenName(step.screen) +
                                      " did not come within " + std::to_string(step.frames) +
                                      " frames; the screen shown is " +
                                      ScriptReader::screenName(currentScreen()));
            ++framesInStep_;
            ++frame_;
            return Status::Running;
        }
        // controlReady also stores the point that touch() will use, so it has to run before the
        // down. The up is not checked again, because the press itself may change or remove the
        // control.
        if (step.kind == Kind::Down && isTap(step) && !controlReady(step, window, renderer)) {
            if (framesInStep_ >= step.frames && step.optional) {
                // Without skipping both halves, the up would be sent alone at the point of an
                // earlier tap.
                next_ += 2; // the tap's down and up
                framesInStep_ = 0;
                continue;
            }
            if (framesInStep_ >= step.frames)
                return fail(step, controlMissing(step));
            ++framesInStep_;
            ++frame_;
            return Status::Running;
        }
        // Whatever returned false has already put its reason in failure_.
        if (!carryOut(step, window, renderer))
            return Status::Failed;
        framesInStep_ = 0;
        ++next_;
        // Every input is followed by a frame of its own, as a player's hand cannot be faster.
        if (isInput(step.kind)) {
            ++frame_;
            return Status::Running;
        }
    }
    return Status::Done;
}

ScriptRunner::Status ScriptRunner::programEnded() {
    // A failure found while running stands, rather than being replaced by a later one.
    if (!failure_.empty())
        return Status::Failed;
    // Pictures of the last frame and log checks still make sense after the end, and closing may
    // itself log the awaited line. Anything else needs a live game, so the first such step fails.
    for (; next_ < steps_.size(); ++next_) {
        const ScriptStep& step = steps_[next_];
        bool carriedOut = false;
        if (step.kind == Kind::Screenshot)
            carriedOut = saveScreenshot(step);
        else if (step.kind == Kind::ExpectLog)
            carriedOut = expectLog(step);
        else
            return fail(step, "the program ended before this step");
        if (!carriedOut)
            return Status::Failed;
    }
    return Status::Done;
}

bool ScriptRunner::carryOut(const ScriptStep& step, SDL_Window* window, SDL_Renderer* renderer) {
    switch (step.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        return touch(step, window, renderer);
    case Kind::Back:
        // The event translator turns Escape into the back key.
        pushKey(SDLK_ESCAPE, window);
        return true;
    case Kind::Resize:
        // The window system reports the new size back as an event, which is what resizing by hand does.
        SDL_SetWindowSize(window, step.width, step.height);
        return true;
    case Kind::Background:
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, window);
        return true;
    case Kind::Foreground:
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, window);
        return true;
    case Kind::Screenshot:
        return saveScreenshot(step);
    case Kind::ExpectLog:
        return expectLog(step);
    // beforeFrame has already waited by the time a wait gets here, so nothing is left to do.
    case Kind::Wait:
    case Kind::WaitScreen:
        return true;
    }
    return true;
}

bool ScriptRunner::touch(const ScriptStep& step, SDL_Window* window, SDL_Renderer* renderer) {
    SDL_Point at{step.x, step.y};
    if (isTap(step))
        at = tapPoint_;
    else if (step.place != ScriptStep::Place::Window && !boardPoint(step, window, renderer, at))
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Points count from 0, so an 800x600 window ends at 799,599. Squares and controls are tested
    // as well, since they can lie outside the window.
    if (at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) {
        fail(step, "the point " + std::to_string(at.x) + "," + std::to_string(at.y) + " is outside the " +
                       std::to_string(w) + "x" + std::to_string(h) + " window");
        return false;
    }
    const Uint32 type = step.kind == Kind::Down ? SDL_MOUSEBUTTONDOWN
                        : step.kind == Kind::Up ? SDL_MOUSEBUTTONUP
                                                : SDL_MOUSEMOTION;
    // A move leaves the flag alone, so moves between down and up are sent with the button held and
    // others without.
    if (step.kind != Kind::Move)
        fingerDown_ = step.kind == Kind::Down;
    pushMouse(type, at, fingerDown_, window);
    return true;
}

bool ScriptRunner::boardPoint(const ScriptStep& step, SDL_Window* window, SDL_Renderer* renderer,
                              SDL_Point& point) {
    MyBoard* board = MyBoard::FindShown(engine::Director::instance().getRunningScene());
    if (!board) {
        fail(step, "no board is shown");
        return false;
    }
    const int columns = board->game->columns, rows = board->game->rows;
    int square = step.x;
    if (step.place == ScriptStep::Place::ColumnRow) {
        // The column needs its own test: on a board 8 wide, column 8 of row 0 would otherwise
        // become square 8, the first of row 1.
        if (step.x >= columns || step.y >= rows) {
            fail(step, "the board has " + std::to_string(columns) + " columns and " + std::to_string(rows) +
                           " rows, counted from 0");
            return false;
        }
        // Row by row from the top left: with 8 columns, column 2 of row 3 is 3 * 8 + 2 = 26.
        square = step.y * columns + step.x;
    }
    // Checks single squares and computed ones alike. The cast is sound because the script reader
    // accepts no negative numbers.
    if (static_cast<std::size_t>(square) >= board->squareDraws.size()) {
        fail(step, "the board has " + std::to_string(board->squareDraws.size()) + " squares, counted from 0");
        return false;
    }
    point = engine::sdl::WindowPoints::toWindow(window, renderer, board->squareDraws[static_cast<std::size_t>(square)]->centre);
    return true;
}

bool ScriptRunner::controlReady(const ScriptStep& step, SDL_Window* window, SDL_Renderer* renderer) {
    const engine::Rect before = tapArea_;
    // Cleared before anything is looked up, so a control that vanishes or a change of screen
    // starts the comparison afresh, and an empty area afterwards means not found.
    tapArea_ = engine::Rect();
    if (isChangingScreen())
        return false;
    const std::vector<ControlFinder::Control> controls = tappableControls();
    const ControlFinder::Control* control =
        ControlFinder::find(controls, step.text, step.place == ScriptStep::Place::ControlIcon);
    if (!control)
        return false;
    // Kept for the next call, one frame later. With left edges of 10, 20 and 20 in three calls and
    // all else equal, the third finds the area unchanged and the tap can go ahead.
    tapArea_ = control->area;
    // Still growing, sliding or scrolling in: a player waits for it too.
    if (!(tapArea_ == before))
        return false;
    tapPoint_ = engine::sdl::WindowPoints::toWindow(window, renderer, engine::Vec2(tapArea_.getMidX(), tapArea_.getMidY()));
    return true;
}

// Explains the latest controlReady call and reads the tapArea_ it left, so it must come right
// after it. A changing screen is named first because it leaves that area empty too and would pass
// for a missing control.
std::string ScriptRunner::controlMissing(const ScriptStep& step) const {
    const std::string wanted =
        step.place == ScriptStep::Place::ControlIcon ? "the picture " + step.text : "\"" + step.text + "\"";
    if (isChangingScreen())
        return "the screen was still changing after " + std::to_string(step.frames) + " frames";
    if (!(tapArea_ == engine::Rect()))
        return "the control showing " + wanted + " was still moving after " + std::to_string(step.frames) +
               " frames";
    return "no enabled button showing " + wanted + " came within " + std::to_string(step.frames) +
           " frames; the screen " + ScriptReader::screenName(currentScreen()) +
           " offers: " + ControlFinder::describe(tappableControls());
}

bool ScriptRunner::saveScreenshot(const ScriptStep& step) {
    std::error_code ec;
    // Passing ec keeps this from throwing, and a directory already there is no error. Success is
    // judged by saveFrame_ alone.
    std::filesystem::create_directories(shotDir_, ec);
    const std::string path = (std::filesystem::path(shotDir_) / (step.text + ".png")).string();
    std::string error;
    if (!saveFrame_(path, error)) {
        fail(step, "cannot save " + path + ": " + error);
        return false;
    }
    return true;
}

bool ScriptRunner::expectLog(const ScriptStep& step) {
    // Looks only at lines logged so far and does not wait for more; a script needs a wait step
    // before it when the line comes later.
    for (std::size_t i = logSeen_; i < log_.size(); ++i) {
        if (log_[i].find(step.text) != std::string::npos) {
            // Each line satisfies one step at most, and matches must come in script order: after
            // finding the second of three lines, only the third is left to search.
            logSeen_ = i + 1;
            return true;
        }
    }
    fail(step, "no log line holds \"" + step.text + "\"" +
                   (logSeen_ > 0 ? " since the line the last expect-log found" : ""));
    return false;
}

// Returns Failed so that a caller can pass it straight on; the helpers that answer with a bool
// drop it and return false themselves.
ScriptRunner::Status ScriptRunner::fail(const ScriptStep& step, const std::string& reason) {
    failure_ = scriptFile_ + ":" + std::to_string(step.line) + ": " + step.source + ": " + reason +
               " (gave up at frame " + std::to_string(frame_) + ")";
    return Status::Failed;
}
