#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Delivers named notifications to observers registered with an owner and a callback. Observers added
// or removed during a post take effect for the next post; a removed observer is not called again.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& instance();

    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void removeEverything();
    bool hasObserver(const void* owner, const std::string& name) const;
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback callback;
        std::uint64_t id;
        bool removed = false;
    };

    std::vector<Observer> observers_;
    std::uint64_t nextId_ = 0;
    int posting_ = 0;
};

} // namespace engine
