/*
 * Reads and writes a level's result as text. Parse starts from the "none" defaults and replaces a
 * field only when the text holds something usable, so "2|14" gives status 2, 14 moves and seconds
 * -1. StatusOf reads the status alone, without splitting the record.
 */
#include "catalogue/LevelRecord.h"

#include "util/DecimalPrefix.h"
#include "util/LenientNumber.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

bool HasDigit(const std::string& field) {
    return field.find_first_of("0123456789") != std::string::npos;
}

float ReadSeconds(const std::string& field) {
    std::string_view text = field;
    // For a field of spaces only the search returns npos, which is cut to the length because
    // removing more than that is undefined.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    float value = -1.0f;
    const bool usable = util::ReadDecimalPrefix(text, value) && value >= 0.0f;
    return usable ? value : -1.0f;
}

} // namespace

LevelRecord LevelRecord::Parse(const std::string& record) {
    const std::vector<std::string> fields = util::split(record, '|');
    LevelRecord parsed;
    parsed.status = StatusOf(record);
    if (fields.size() > 1 && HasDigit(fields[1])) {
        // Any negative number of moves becomes -1, the one value that means none.
        parsed.moves = std::max(util::ReadLenientInt(fields[1]), -1);
    }
    if (fields.size() > 2) {
        parsed.seconds = ReadSeconds(fields[2]);
    }
    return parsed;
}

int LevelRecord::StatusOf(const std::string& record) {
    // Without a "|" the search gives npos and substr takes the whole text.
    return util::ReadLenientInt(std::string_view(record).substr(0, record.find('|')));
}

std::string LevelRecord::FormatSeconds(float seconds) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a "." and adds no digit grouping, whatever the
    // global locale is.
    out.imbue(std::locale::classic());
    out << seconds;
    return out.str();
}

std::string LevelRecord::Format() const {
    return std::to_string(status) + "|" + std::to_string(moves) + "|" + FormatSeconds(seconds);
}
