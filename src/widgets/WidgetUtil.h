#pragma once

#include "engine/Control.h"
#include "engine/Ref.h"

class MyButton;

// Widget-building helpers that the frame's toolbox would hold if it could reach the widgets.
class WidgetUtil {
public:
    WidgetUtil() = delete;

    // The standard back button, touching the screen's bottom-left corner; the caller adds it.
    static engine::Ptr<MyButton> CreateBtnPrevScreen(engine::Ref* target, engine::Control::Action action,
                                                     bool blue);
    template <class T>
    static engine::Ptr<MyButton> CreateBtnPrevScreen(T* target, void (T::*selector)(engine::Ref*),
                                                     bool blue) {
        return CreateBtnPrevScreen(
            target, [target, selector](engine::Ref* s, engine::ControlEvent) { (target->*selector)(s); },
            blue);
    }
};
