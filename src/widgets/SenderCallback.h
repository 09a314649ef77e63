#pragma once

#include "engine/Ref.h"

#include <functional>

// An owner's handler that is told which of its widgets fired. Widgets hold it without retaining the
// owner, which usually owns the widget.
using SenderCallback = std::function<void(engine::Ref* sender)>;

template <class T> SenderCallback BindSender(T* target, void (T::*method)(engine::Ref*)) {
    if (!target || !method) {
        return nullptr;
    }
    return [target, method](engine::Ref* sender) { (target->*method)(sender); };
}
