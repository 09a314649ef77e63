/*
 * Converts between the one-line text and a Level. Parsing makes a Reader for one call, which cuts
 * the text at semicolons, takes the board size from the first item, builds one flow from each
 * later item and then compares ends across flows. The first failure ends the reading: its message
 * goes to the caller's string and the result is empty, with no partial level.
 */
#include "solver/LevelString.h"

#include <set>
#include <sstream>
#include <vector>

namespace solver {
namespace {

// Empty pieces are kept, so "4,,5" gives three and an empty text gives one empty piece. The result
// has at least one entry, which callers rely on when they take [0] or back().
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            pieces.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    pieces.push_back(current);
    return pieces;
}

// Plain decimal digits only, bounded so that no overflow can occur.
std::optional<int> readNumber(const std::string& text) {
    // Six digits reach at most 999999, which fits an int. Empty pieces left by doubled or trailing
    // separators are refused here too.
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

class Reader {
public:
    explicit Reader(std::string* error) : error_(error) {}

    std::optional<Level> read(const std::string& text) {
        std::vector<std::string> items = splitAt(text, ';');
        // Only the part before the first comma is read: "5,0,1" gives size 5.
        std::optional<int> size = readNumber(splitAt(items[0], ',')[0]);
        if (!size || *size < LevelString::kMinSize || *size > LevelString::kMaxSize) {
            return fail("board size must be a number from " + std::to_string(LevelString::kMinSize) + " to " +
                        std::to_string(LevelString::kMaxSize));
        }
        Level level;
        level.size = *size;
        for (size_t i = 1; i < items.size(); ++i) {
            std::optional<Flow> flow = readFlow(items[i], static_cast<int>(i - 1), level.squareCount());
            if (!flow) {
                return std::nullopt;
            }
            level.flows.push_back(*flow);
        }
        if (level.flows.empty()) {
            return fail("the level has no flows");
        }
        if (!endsAreDistinct(level)) {
            return std::nullopt;
        }
        return level;
    }

private:
    std::optional<Flow> readFlow(const std::string& item, int position, int squareCount) {
        const std::string where = "flow " + std::to_string(position + 1) + ": ";
        std::vector<std::string> fields = splitAt(item, '`');
        if (fields.size() > 2) {
            return failFlow(where + "more than one colour mark");
        }
        Flow flow;
        // Without a colour mark the flow's place in the list is its colour: in "5;0,1;7`3,4" the
        // first flow gets 0 and the second 7.
        flow.color = position;
        if (fields.size() == 2) {
            std::optional<int> color = readNumber(fields[0]);
            if (!color) {
                return failFlow(where + "colour is not a number");
            }
            flow.color = *color;
        }
        for (const std::string& field : splitAt(fields.back(), ',')) {
            std::optional<int> square = readNumber(field);
            if (!square || *square >= squareCount) {
                return failFlow(where + "square '" + field + "' is not on the board");
            }
            flow.squares.push_back(*square);
        }
        // Only the ends are compared; whether the squares between them touch or repeat is not
        // checked.
        if (flow.squares.size() < 2 || flow.firstEnd() == flow.secondEnd()) {
            return failFlow(where + "needs two different ends");
        }
        return flow;
    }

    bool endsAreDistinct(const Level& level) {
        std::set<int> ends;
        for (const Flow& flow : level.flows) {
            for (int end : {flow.firstEnd(), flow.secondEnd()}) {
                // readFlow has refused flows whose own ends match, so a repeat here comes from two
                // flows.
                if (!ends.insert(end).second) {
                    fail("square " + std::to_string(end) + " holds two ends");
                    return false;
                }
            }
        }
        return true;
    }

    // Returns nullopt so that a caller can report and give up in one statement; without an error
    // string the message is dropped.
    std::nullopt_t fail(const std::string& message) {
        if (error_) {
            *error_ = message;
        }
        return std::nullopt;
    }
    std::optional<Flow> failFlow(const std::string& message) { return fail(message); }

    std::string* error_;
};

} // namespace

std::optional<Level> LevelString::parse(const std::string& text, std::string* error) {
    return Reader(error).read(text);
}

// Writes what it is given, unchecked: size 5 with one flow of colour 2 over 0, 1 and 6 becomes
// "5;2`0,1,6".
std::string LevelString::format(const Level& level) {
    std::ostringstream out;
    out << level.size;
    for (const Flow& flow : level.flows) {
        out << ';' << flow.color << '`';
        for (size_t i = 0; i < flow.squares.size(); ++i) {
            out << (i ? "," : "") << flow.squares[i];
        }
    }
    return out.str();
}

} // namespace solver
