#pragma once

#include <string>

// What the page's address asks for, the page's counterpart of the desktop's options:
//   ?play=PACK:LEVEL     the game screen on a level of a pack (play=pack_a:1)
//   ?device-size=INCHES  the screen diagonal the game lays itself out for
//   ?renderer=software   SDL's software renderer instead of WebGL
// Anything else, or a value that does not read, is left alone.
class PageOptions {
public:
    static PageOptions fromPage();
    static PageOptions parse(const std::string& query);

    std::string playPack;
    int playLevel = 0;
    float deviceSize = 0;
    bool softwareRenderer = false;
};
