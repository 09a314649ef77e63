#pragma once

#include <map>
#include <set>
#include <string>

// The stored forms of the progress records ("key=record" lines in byte order of the keys) and of
// the opened packs (one id per line).
class ProgressText {
public:
    using Records = std::map<std::string, std::string>;
    using PackIds = std::set<std::string>;

    // A line without a key, without "=" or without a record after it holds nothing that could be
    // given back to the player, so it is skipped and the next save leaves it out. A record whose
    // fields are missing or damaged is kept exactly as stored: its key still says the level was
    // won, and readers take its fields leniently.
    static Records ParseRecords(const std::string& text);
    static std::string FormatRecords(const Records& records);

    static PackIds ParsePackIds(const std::string& text);
    static std::string FormatPackIds(const PackIds& ids);
};
