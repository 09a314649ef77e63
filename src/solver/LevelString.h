#pragma once

#include "solver/Level.h"

#include <optional>
#include <string>

namespace solver {

// Reads and writes the one-line level form: "N;colour`s,s,s;colour`s,s,...". Unlike the game, which
// trusts its own files, this reader is strict: every number must be plain digits, every square on
// the board, and every flow must have two distinct ends not shared with another flow.
class LevelString {
public:
    static constexpr int kMinSize = 2;
    static constexpr int kMaxSize = 20;

    static std::optional<Level> parse(const std::string& text, std::string* error = nullptr);
    static std::string format(const Level& level);
};

} // namespace solver
