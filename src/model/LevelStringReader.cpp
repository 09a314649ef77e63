/*
 * Turns a level string into a LevelDescription and stops at the first fault, leaving its reason in
 * the error text. Read splits the string at semicolons, ReadSize takes the first item, ReadFlow
 * takes each later one, and CheckSquares then compares the flows with the board and with each
 * other. CheckSquares has to come last: it sizes its table from a board size that ReadSize has
 * already limited.
 */
#include "model/LevelStringReader.h"

#include "util/LenientNumber.h"
#include "util/TextSplit.h"

bool LevelStringReader::Read(std::string_view text, LevelDescription& level, std::string& error) {
    // Drops whatever the caller's description held. After a failure it may contain the part read
    // so far, so the return value decides whether to use it.
    level = LevelDescription{};
    const std::vector<std::string> items = util::split(text, ';');
    if (!ReadSize(items, level, error))
        return false;
    if (items.size() < 2) {
        error = "the level has no flows";
        return false;
    }
    level.flows.resize(items.size() - 1);
    for (std::size_t i = 1; i < items.size(); ++i) {
        // Item 0 is the size, so i is also the flow's number, counted from 1, in error messages.
        if (!ReadFlow(items[i], static_cast<int>(i), level.flows[i - 1], error))
            return false;
    }
    return CheckSquares(level, error);
}

bool LevelStringReader::ReadSize(const std::vector<std::string>& items, LevelDescription& level,
                                 std::string& error) {
    const std::vector<std::string> fields =
        items.empty() ? std::vector<std::string>{} : util::split(items[0], ',');
    if (fields.empty()) {
        error = "the level has no size";
        return false;
    }
    // Only the first comma-separated field counts; further ones are ignored.
    level.size = util::ReadLenientInt(fields[0]);
    if (level.size < kMinBoardSize || level.size > kMaxBoardSize) {
        error = "board size " + std::to_string(level.size) + " is outside " + std::to_string(kMinBoardSize) +
                ".." + std::to_string(kMaxBoardSize);
        return false;
    }
    return true;
}

bool LevelStringReader::ReadFlow(const std::string& item, int flowIndex, LevelDescription::Flow& flow,
                                 std::string& error) {
    const std::vector<std::string> fields = util::split(item, '`');
    std::string_view listText;
    if (fields.size() >= 2) {
        flow.color = util::ReadLenientInt(fields[0]);
        listText = fields[1];
    } else {
        // Without a colour the flow takes one from its position: flow 1 gets colour 0, flow 16
        // gets 15, and flow 17 would get 16 and fail the palette check below.
        flow.color = flowIndex - 1;
        if (!fields.empty())
            listText = fields[0];
    }
    const std::string where = "flow " + std::to_string(flowIndex);
    if (flow.color < 0 || flow.color >= kPaletteSize) {
        error = where + ": colour " + std::to_string(flow.color) + " is not in the palette";
        return false;
    }
    for (const std::string& field : util::split(listText, ','))
        flow.squares.push_back(util::ReadLenientInt(field));
    // MyGame takes the first and last squares as the flow's ends, so an empty list must not get
    // through.
    if (flow.squares.empty()) {
        error = where + ": no squares";
        return false;
    }
    return true;
}

bool LevelStringReader::CheckSquares(const LevelDescription& level, std::string& error) {
    const int squareCount = level.size * level.size;
    // Holds the number of the flow on each square. Flows count from 1 so that 0 can mean free.
    std::vector<int> owner(static_cast<std::size_t>(squareCount), 0);
    for (std::size_t f = 0; f < level.flows.size(); ++f) {
        const std::string where = "flow " + std::to_string(f + 1);
        for (const int square : level.flows[f].squares) {
            if (square < 0 || square >= squareCount) {
                error = where + ": square " + std::to_string(square) + " is off the board";
                return false;
            }
            // Also catches a square listed twice within one flow.
            if (owner[static_cast<std::size_t>(square)] != 0) {
                error = where + ": square " + std::to_string(square) + " is already used by flow " +
                        std::to_string(owner[static_cast<std::size_t>(square)]);
                return false;
            }
            owner[static_cast<std::size_t>(square)] = static_cast<int>(f + 1);
        }
    }
    return true;
}
