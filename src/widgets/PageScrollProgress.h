#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <vector>

// The page indicator under a PageScrollLayer: one dot per page, centred across the window, the
// current page's dot white. A single page shows no indicator.
class PageScrollProgress : public engine::Layer {
public:
    static engine::Ptr<PageScrollProgress> create(int currentScreen, int screenCount);

    void setCurrentScreen(int screen);
    int getCurrentScreen() const { return currentScreen; }
    int getScreenCount() const { return screenCount; }
    void SetColors();
    // Dot i (1-based) of the indicator, or null.
    engine::Sprite* getDot(int i) const;
    // Whether dot i shows the current page's image.
    bool isDotWhite(int i) const;

private:
    int currentScreen = 1;
    int screenCount = 0;
    std::vector<engine::Ptr<engine::Sprite>> dots;
};
