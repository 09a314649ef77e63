/*
 * Loads the text table into the global MyStrings and supplies the small string, number, geometry
 * and time helpers. Most are pure functions of their arguments; GetY also depends on the global
 * Height, and SecondsSince2013 on FrameClock and the local time zone.
 */
#include "frame/FrameClock.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

#include "engine/FileUtils.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void TarnoUtil::InitStrings() {
    MyStrings.clear();
    ParseStrings(ReadFile("strings-en.txt"));
}

// Adds to what MyStrings holds; a later line with the same key replaces the earlier one. Lines
// that split into fewer than two pieces are skipped.
void TarnoUtil::ParseStrings(const std::string& text) {
    for (const std::string& line : split(text, "\n")) {
        std::vector<std::string> pieces = split(line, "=");
        if (pieces.size() >= 2) {
            MyStrings[pieces[0]] = pieces[1];
        }
    }
}

std::vector<std::string> TarnoUtil::split(const std::string& text, const std::string& separator) {
    return util::split(text, separator);
}

std::vector<std::string> TarnoUtil::split(const std::string& text, const std::string& separator,
                                          std::vector<std::string>& into) {
    return util::split(text, separator, into);
}

std::string TarnoUtil::StrReplace(const std::string& text, const std::string& from, const std::string& to) {
    std::string result = text;
    // An empty search text would match at every position and the loop would never end.
    if (text.empty() || from.empty()) {
        return result;
    }
    // The search resumes behind the inserted text, so replacing "a" by "aa" ends: "aba" becomes
    // "aabaa".
    for (std::size_t at = result.find(from); at != std::string::npos;
         at = result.find(from, at + to.size())) {
        result.replace(at, from.size(), to);
    }
    return result;
}

std::string TarnoUtil::IntToString(int n) {
    return std::to_string(n);
}

// The sign puts larger numbers first: 7 against 3 gives -1, so sorting by it is descending.
int TarnoUtil::CompareNumbers(int a, int b) {
    if (a > b) {
        return -1;
    }
    return a < b ? 1 : 0;
}

// The upper limit is applied last and wins if low exceeds high.
int TarnoUtil::EnsureBetween(int v, int low, int high) {
    if (v < low) {
        v = low;
    }
    if (v > high) {
        v = high;
    }
    return v;
}

bool TarnoUtil::contains(const std::vector<int>& list, int v) {
    return indexOf(list, v) >= 0;
}

// Gives the first match, or -1, which contains relies on.
int TarnoUtil::indexOf(const std::vector<int>& list, int v) {
    auto found = std::find(list.begin(), list.end(), v);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

float TarnoUtil::GetDistance(engine::Vec2 p, engine::Vec2 q) {
    return p.distance(q);
}

// Point a of b equal steps from the left edge: for edges 100 and 300, 1 of 4 gives 150. b must not
// be 0.
float TarnoUtil::GetX(const engine::Rect& rect, float a, float b) {
    return rect.getMinX() + (a / b) * (rect.getMaxX() - rect.getMinX());
}

// Flips between y-down and y-up. With Height 800 and edges 100 and 300, 1 of 4 gives 800 - (100 +
// 0.75 * 200) = 550, so a larger a means a larger y.
float TarnoUtil::GetY(const engine::Rect& rect, float a, float b) {
    return Height - (rect.getMinY() + ((b - a) / b) * (rect.getMaxY() - rect.getMinY()));
}

engine::Vec2 TarnoUtil::GetPoint(const engine::Rect& rect, float a, float b, float c, float d) {
    return {GetX(rect, a, b), GetY(rect, c, d)};
}

util::WallClockTime TarnoUtil::GetTime() {
    return util::WallClockNow();
}

int TarnoUtil::GetTimeDiff(const util::WallClockTime& t1, const util::WallClockTime& t2) {
    return util::MillisecondsBetween(t1, t2);
}

int TarnoUtil::SecondsSince2013() {
    // A copy, because mktime may rewrite the fields it is given.
    std::tm epoch = y2013;
    return static_cast<int>(std::difftime(FrameClock::now(), std::mktime(&epoch)));
}

// The formatters work in single precision on purpose: the truncations below must match what the
// stored and displayed figures have always shown.
std::string TarnoUtil::GetTimeHoursMins(float s) {
    long h = static_cast<long>(s / 3600.0f);
    // Only the minutes beyond the full hours: 3725 s gives "1h 02m".
    long m = static_cast<long>(s / 60.0f - static_cast<float>(h) * 60.0f);
    char text[64];
    std::snprintf(text, sizeof text, "%ldh %02ldm", h, m);
    return text;
}

std::string TarnoUtil::GetTimeMinsSecs(float s) {
    long m = static_cast<long>(s / 60.0f);
    // Drops the fraction: 125.9 s gives "2:05".
    long r = static_cast<long>(s - static_cast<float>(m) * 60.0f);
    char text[64];
    std::snprintf(text, sizeof text, "%ld:%02ld", m, r);
    return text;
}

std::string TarnoUtil::GetTimeSecs(float s) {
    char text[64];
    // Rounds to a tenth where the other two formatters truncate.
    std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(s));
    return text;
}

std::string TarnoUtil::ReadFile(const std::string& name) {
    return engine::FileUtils::readFile(name);
}
