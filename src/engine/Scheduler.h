#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Runs timed callbacks per target; the target is kept alive while it has timers. Timers run in the
// order they were scheduled.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // See Node::schedule. A key already scheduled for the target keeps the time it has waited and
    // takes the new interval, repeat count (from now), delay and callback.
    void schedule(Ref* target, const std::string& key, ScheduleFn fn, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    bool isScheduled(const Ref* target, const std::string& key) const;
    // Timers not yet finished or unscheduled, of every target; lets a test prove nothing was left behind.
    std::size_t timerCount() const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Advances every unpaused timer by dt seconds.
    void update(float dt);

private:
    struct Timer;
    Timer* find(const Ref* target, const std::string& key) const;
    void advanceTimer(Timer& timer, float dt);
    void dropFinished();

    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
};

} // namespace engine
