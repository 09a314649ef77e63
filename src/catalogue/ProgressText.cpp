/*
 * Converts progress records and pack ids between text and sorted containers. Formatting ends each
 * entry with a line break and follows the container's order, so equal contents give equal text.
 */
#include "catalogue/ProgressText.h"

#include "util/TextSplit.h"

#include <vector>

ProgressText::Records ProgressText::ParseRecords(const std::string& text) {
    Records records;
    for (const std::string& line : util::split(text, '\n')) {
        // Only the first two pieces are used, so neither a key nor a record may contain "=".
        const std::vector<std::string> pieces = util::split(line, '=');
        if (pieces.size() < 2 || pieces[0].empty() || pieces[1].empty()) {
            continue;
        }
        // When a key occurs twice, the later line wins.
        records[pieces[0]] = pieces[1];
    }
    return records;
}

std::string ProgressText::FormatRecords(const Records& records) {
    std::string text;
    for (const auto& [key, record] : records) {
        text += key + "=" + record + "\n";
    }
    return text;
}

ProgressText::PackIds ProgressText::ParsePackIds(const std::string& text) {
    PackIds ids;
    for (const std::string& id : util::split(text, '\n')) {
        if (!id.empty()) {
            ids.insert(id);
        }
    }
    return ids;
}

std::string ProgressText::FormatPackIds(const PackIds& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += id + "\n";
    }
    return text;
}
