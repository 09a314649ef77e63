#pragma once

#include <string>

// The screens a command line asks to open first; the program can start on only one of them.
struct ChosenScreens {
    bool board = false;
    bool gallery = false;
    bool play = false;
    bool custom = false;

    // Empty when at most one was chosen; otherwise a message naming the options that clash.
    std::string conflict() const;
};
