#pragma once

#include "ScriptStep.h"

#include "engine/Rect.h"

#include <SDL.h>
#include <functional>
#include <string>
#include <vector>

// Plays an input script into the running program, one frame at a time. Touches, keys, focus changes
// and sizes go in as SDL events (or, for sizes, as a change of the window itself), so they take the
// path a player's mouse and keyboard take. Log lines are recorded from construction on, for
// expect-log; they still reach stderr.
class ScriptRunner {
public:
    enum class Status { Running, Done, Failed };
    // Saves the last frame drawn as PNG at path; false with the reason in error.
    using SaveFrame = std::function<bool(const std::string& path, std::string& error)>;

    ScriptRunner(std::vector<ScriptStep> steps, std::string scriptFile, std::string shotDir,
                 SaveFrame saveFrame);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Carries out the steps due before the next frame. Running: draw a frame and call again.
    Status beforeFrame(SDL_Window* window, SDL_Renderer* renderer);
    // The program ended by itself: steps that need no frame still run, any other fails.
    Status programEnded();
    // Names the script line, the frame and what went wrong.
    const std::string& failure() const { return failure_; }

private:
    bool carryOut(const ScriptStep& step, SDL_Window* window, SDL_Renderer* renderer);
    bool touch(const ScriptStep& step, SDL_Window* window, SDL_Renderer* renderer);
    bool boardPoint(const ScriptStep& step, SDL_Window* window, SDL_Renderer* renderer, SDL_Point& point);
    // A tap's control has come and stands still; its centre is then in tapPoint_.
    bool controlReady(const ScriptStep& step, SDL_Window* window, SDL_Renderer* renderer);
    std::string controlMissing(const ScriptStep& step) const;
    bool saveScreenshot(const ScriptStep& step);
    bool expectLog(const ScriptStep& step);
    Status fail(const ScriptStep& step, const std::string& reason);

    std::vector<ScriptStep> steps_;
    std::string scriptFile_;
    std::string shotDir_;
    SaveFrame saveFrame_;
    std::vector<std::string> log_;
    std::size_t logSeen_ = 0; // expect-log looks at the lines from here on
    std::size_t next_ = 0;
    int framesInStep_ = 0;
    int frame_ = 0; // frames drawn so far
    bool fingerDown_ = false;
    engine::Rect tapArea_; // where the tap's control was on the frame before
    SDL_Point tapPoint_{}; // where the tap's finger went down
    std::string failure_;
};
