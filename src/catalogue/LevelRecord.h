#pragma once

#include <string>

// A level's best result as the progress map stores it: status "|" moves "|" seconds.
// Fields a damaged record lacks, or holds no usable value in, read as "none" (status 0, moves and
// seconds -1), so callers merging a new win take only the old values that are really there.
struct LevelRecord {
    static constexpr int Solved = 1;
    static constexpr int Perfect = 2;

    int status = 0;
    int moves = -1;
    float seconds = -1.0f;

    static LevelRecord Parse(const std::string& record);
    // The whole number before the first "|"; also the value of a time-trial record.
    static int StatusOf(const std::string& record);
    // Default stream formatting: six significant digits.
    static std::string FormatSeconds(float seconds);

    std::string Format() const;
};
