#pragma once

#include <string>
#include <string_view>
#include <vector>

// The contents of one level string, read and checked before a board is built from it.
struct LevelDescription {
    struct Flow {
        int color = 0;
        std::vector<int> squares;
    };
    int size = 0;
    std::vector<Flow> flows;
};

// Reads the level string: the size item, then one item per flow, each an optional colour and a
// back-tick before the flow's squares. Numbers are read leniently, as hand-edited files need.
// Custom levels live in a file the player can edit, so the result is checked too: a level must have
// a sane size, at least one flow, and every flow squares on the board that no other flow uses.
class LevelStringReader {
public:
    static constexpr int kMinBoardSize = 2;
    static constexpr int kMaxBoardSize = 30;
    static constexpr int kPaletteSize = 16;

    // Fills `level` and returns true for a valid level; otherwise returns false and says why in
    // `error`.
    static bool Read(std::string_view text, LevelDescription& level, std::string& error);

private:
    static bool ReadSize(const std::vector<std::string>& items, LevelDescription& level, std::string& error);
    static bool ReadFlow(const std::string& item, int flowIndex, LevelDescription::Flow& flow,
                         std::string& error);
    static bool CheckSquares(const LevelDescription& level, std::string& error);
};
