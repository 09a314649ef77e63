#include "engine/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
// Frame times summed in floating point fall a hair short of round intervals; without this slack a
// timer of 0.5 s would wait a 31st frame at 60 frames a second.
constexpr double kTimeSlack = 1e-6;
} // namespace

struct Scheduler::Timer {
    Ptr<Ref> target;
    std::string key;
    ScheduleFn fn;
    double interval = 0;
    double delay = 0;
    unsigned repeat = kRepeatForever;
    unsigned runs = 0;
    double elapsed = 0;
    double sinceLastRun = 0;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key) const {
    for (const auto& t : timers_) {
        if (!t->removed && t->target.get() == target && t->key == key) {
            return t.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, ScheduleFn fn, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!target || !fn) {
        return;
    }
    if (Timer* existing = find(target, key)) {
        // The time already waited still counts towards the next run; everything else is the new
        // call's, so a once-timer over an endless one runs once and stops.
        existing->interval = std::max(0.0f, interval);
        existing->delay = std::max(0.0f, delay);
        existing->repeat = repeat;
        existing->runs = 0;
        existing->fn = std::move(fn);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->paused = paused;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    if (Timer* t = find(target, key)) {
        t->removed = true;
        dropFinished();
    }
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& t : timers_) {
        if (t->target.get() == target) {
            t->removed = true;
        }
    }
    dropFinished();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) {
        t->removed = true;
    }
    dropFinished();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; }));
}

void Scheduler::pauseTarget(Ref* target) {
    for (auto& t : timers_) {
        if (t->target.get() == target) {
            t->paused = true;
        }
    }
}

void Scheduler::resumeTarget(Ref* target) {
    for (auto& t : timers_) {
        if (t->target.get() == target) {
            t->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [target](const auto& t) {
        return !t->removed && t->target.get() == target && t->paused;
    });
}

void Scheduler::dropFinished() {
    if (updating_) {
        return;
    }
    // Move the dead timers out first: releasing a target may run destructors that unschedule more.
    std::vector<std::unique_ptr<Timer>> dead;
    auto alive =
        std::stable_partition(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; });
    std::move(alive, timers_.end(), std::back_inserter(dead));
    timers_.erase(alive, timers_.end());
    dead.clear();
}

void Scheduler::advanceTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    timer.sinceLastRun += dt;
    for (;;) {
        double due = timer.runs == 0 && timer.delay > 0 ? timer.delay : timer.interval;
        if (timer.elapsed + kTimeSlack < due) {
            return;
        }
        // An every-frame run takes all the time there is; an interval run keeps what is past its due time.
        timer.elapsed = due > 0 ? std::max(0.0, timer.elapsed - due) : 0.0;
        float since = static_cast<float>(timer.sinceLastRun - timer.elapsed);
        timer.sinceLastRun = timer.elapsed;
        ++timer.runs;
        bool last = timer.repeat != kRepeatForever && timer.runs > timer.repeat;
        if (last) {
            timer.removed = true;
        }
        // Copy: the callback may reschedule its own key and replace the stored function.
        ScheduleFn fn = timer.fn;
        fn(since);
        // Every-frame timers run once per frame; so does a timer that was removed or paused meanwhile.
        if (timer.removed || timer.paused || timer.interval <= 0) {
            return;
        }
    }
}

void Scheduler::update(float dt) {
    bool outer = !updating_;
    updating_ = true;
    // Timers scheduled during this update start with the next one.
    std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count && i < timers_.size(); ++i) {
        Timer& timer = *timers_[i];
        if (!timer.removed && !timer.paused) {
            advanceTimer(timer, dt);
        }
    }
    if (outer) {
        updating_ = false;
        dropFinished();
    }
}

} // namespace engine
