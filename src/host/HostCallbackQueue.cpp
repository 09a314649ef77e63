/*
 * Hands callbacks from any thread to the one that drains them, with a mutex guarding the shared
 * list.
 */
#include "host/HostCallbackQueue.h"

namespace host {

HostCallbackQueue& HostCallbackQueue::instance() {
    static HostCallbackQueue queue;
    return queue;
}

void HostCallbackQueue::post(Callback callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

std::size_t HostCallbackQueue::drain() {
    std::vector<Callback> ready;
    {
        // Callbacks run after this lock is released: std::mutex is not recursive, so one that
        // posts would otherwise deadlock.
        std::lock_guard lock(mutex_);
        ready.swap(queue_);
    }
    for (auto& callback : ready) {
        callback();
    }
    return ready.size();
}

std::size_t HostCallbackQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void HostCallbackQueue::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

} // namespace host
