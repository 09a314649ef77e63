#pragma once

#include <string>

class DialogLayer;

// Tells the player, on whatever screen is up, that progress is no longer being saved: one message
// box each time the host reports that a store stopped being saved. The screens need no part in it;
// the box sits over the running scene and answers to nobody, so no screen's own dialog is disturbed.
class SavingTroubleNotice {
public:
    // Listens to the installed host (TarnoUtil::SetHost comes first).
    static void Install();
    // The message for the host's reason: the cause without the file names the player need not read.
    static std::string Message(const std::string& reason);
    // The box on the running scene, null while it has shown none.
    static DialogLayer* Current();
};
