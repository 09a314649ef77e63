#pragma once

#include <string>

class DialogLayer;

// Where a host has no store pages (the desktop), a request for one still goes to the host, which
// logs it, and the player is told on the screen's dialog where the page is to be found.
class StorePageNotice {
public:
    StorePageNotice() = delete;

    static bool StorePagesAvailable();
    // The store page for a review.
    static void OpenStorePage(DialogLayer* dialog);
    // The maker's other games.
    static void OpenMoreGames(DialogLayer* dialog);
};
