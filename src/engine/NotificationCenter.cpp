#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    // Never destroyed: nodes released during the program's exit may still unregister from it.
    static auto* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback callback) {
    if (!callback || hasObserver(owner, name)) {
        // One registration per owner and name, so a screen entering twice is not told twice.
        return;
    }
    observers_.push_back(Observer{owner, name, std::move(callback), nextId_++});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (auto& o : observers_) {
        if (o.owner == owner && o.name == name) {
            o.removed = true;
        }
    }
    if (posting_ == 0) {
        std::erase_if(observers_, [](const Observer& o) { return o.removed; });
    }
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (auto& o : observers_) {
        if (o.owner == owner) {
            o.removed = true;
        }
    }
    if (posting_ == 0) {
        std::erase_if(observers_, [](const Observer& o) { return o.removed; });
    }
}

void NotificationCenter::removeEverything() {
    for (auto& o : observers_) {
        o.removed = true;
    }
    if (posting_ == 0) {
        observers_.clear();
    }
}

bool NotificationCenter::hasObserver(const void* owner, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const Observer& o) { return !o.removed && o.owner == owner && o.name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    Ptr<Ref> keep(object);
    // Only observers present when the post starts are told; ids are increasing, so later additions are
    // recognised by id even though the vector may grow (and move) under the loop.
    std::uint64_t lastId = nextId_;
    ++posting_;
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        if (observers_[i].removed || observers_[i].id >= lastId || observers_[i].name != name) {
            continue;
        }
        Callback callback = observers_[i].callback;
        callback(object);
    }
    if (--posting_ == 0) {
        std::erase_if(observers_, [](const Observer& o) { return o.removed; });
    }
}

} // namespace engine
