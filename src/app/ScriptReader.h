#pragma once

#include "ScriptStep.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads an input script: one step per line, '#' starts a comment. The whole script is checked before
// anything runs, so a typo on the last line does not waste a long run.
class ScriptReader {
public:
    // Null, with "FILE:LINE: reason" in error, when a line is not a step; with "FILE: reason" when the
    // file cannot be read or holds no step.
    static std::optional<std::vector<ScriptStep>> readFile(const std::string& path, std::string& error);
    static std::optional<std::vector<ScriptStep>> read(std::string_view text, const std::string& fileName,
                                                       std::string& error);

    // "Game (6)" for a screen with a name, the bare number for any other scene tag.
    static std::string screenName(int screen);

    // The steps and their arguments, for --help.
    static const char* syntax();

private:
    // Appends the line's steps; the reason in error when it is not a step.
    static bool readLine(std::string_view text, int number, std::vector<ScriptStep>& steps,
                         std::string& error);
};
