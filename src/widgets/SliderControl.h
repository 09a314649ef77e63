#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TouchDelegate.h"
#include "widgets/SenderCallback.h"

#include <string>

// A horizontal slider for a small range of whole numbers: a framed panel, a track and a knob that
// the finger drags. It takes touches ahead of the game's buttons, in a generous area around the track.
class SliderControl : public engine::Node, public engine::TouchDelegate {
public:
    // Null when either image cannot be loaded.
    static engine::Ptr<SliderControl> SliderWithFiles(const std::string& trackFile,
                                                      const std::string& knobFile, int min, int max,
                                                      int value, SenderCallback callback);
    template <class T>
    static engine::Ptr<SliderControl>
    SliderWithFiles(const std::string& trackFile, const std::string& knobFile, int min, int max, int value,
                    T* receiver, void (T::*callback)(engine::Ref*)) {
        return SliderWithFiles(trackFile, knobFile, min, max, value, BindSender(receiver, callback));
    }
    bool InitWithFiles(const std::string& trackFile, const std::string& knobFile, int min, int max, int value,
                       SenderCallback callback);

    void SetValue(int v, bool notify);
    int GetValue() const { return value; }
    // x in the slider's own coordinates.
    void setValueByX(float x);
    // point in view coordinates.
    bool containsPoint(engine::Vec2 point) const;
    engine::Vec2 getTouchPoint(engine::Touch* touch) const;

    float getTrackWidth() const { return trackWidth; }
    engine::Sprite* getTrackSprite() const { return trackSprite.get(); }
    engine::Sprite* getKnobSprite() const { return knobSprite.get(); }
    bool isDragging() const { return dragging; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch*) override { dragging = false; }
    void touchCancelled(engine::Touch*) override { dragging = false; }
    void onEnter() override;
    void onExit() override;

    static constexpr int kTouchPriority = -3;

private:
    int minValue = 0, maxValue = 0, value = 0;
    SenderCallback callback;
    bool dragging = false;
    float trackWidth = 0;
    engine::Ptr<engine::Sprite> trackSprite, knobSprite;
};
