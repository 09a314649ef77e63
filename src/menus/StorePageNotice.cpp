/*
 * Opens the store page or the list of other games through TarnoUtil, then explains in a dialog
 * where to look if the host has no store pages.
 */
#include "menus/StorePageNotice.h"

#include "frame/TarnoUtil.h"
#include "host/Host.h"
#include "widgets/DialogLayer.h"

namespace {

// Does nothing without a dialog, so callers may pass null.
void tellWhereToLook(DialogLayer* dialog, const std::string& title, const std::string& text) {
    if (dialog && !StorePageNotice::StorePagesAvailable()) {
        dialog->Show(DialogNoStorePage, title, text, "msg_ok", false, false);
    }
}

} // namespace

// Having no host counts as having no store pages, so the notice appears then too.
bool StorePageNotice::StorePagesAvailable() {
    host::Host* host = TarnoUtil::GetHost();
    return host && host->HasStorePages();
}

void StorePageNotice::OpenStorePage(DialogLayer* dialog) {
    TarnoUtil::GoToStoreLink();
    tellWhereToLook(dialog, "Review Veloop",
                    "Veloop is reviewed in the|phone edition's app store.|This edition has no|store page.");
}

void StorePageNotice::OpenMoreGames(DialogLayer* dialog) {
    TarnoUtil::ShowMoreApps();
    tellWhereToLook(
        dialog, "Other Games",
        "The team's other games are|in the phone edition's|app store. This edition|has no store page.");
}
