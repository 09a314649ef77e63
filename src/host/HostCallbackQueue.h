#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace host {

// Carries host callbacks, which may arrive on any thread, to the game thread: the host posts, the
// game thread drains once per frame. Game code takes no locks, so nothing of the game may run here
// before drain().
class HostCallbackQueue {
public:
    using Callback = std::function<void()>;

    static HostCallbackQueue& instance();

    void post(Callback callback);

    // Runs everything posted so far, in order, on the calling thread. Callbacks posted while draining
    // wait for the next drain, so one frame cannot be held up forever. Returns how many ran.
    std::size_t drain();

    std::size_t pending() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Callback> queue_;
};

} // namespace host
