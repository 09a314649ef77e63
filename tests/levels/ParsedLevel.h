#pragma once

#include "levelgen/LevelString.h"

#include <gtest/gtest.h>

#include <string>

// A level written out in a test; one that does not parse fails the test and reads as empty.
inline levelgen::Level parsed(const std::string& text) {
    std::optional<levelgen::Level> level = levelgen::LevelString::parse(text);
    EXPECT_TRUE(level) << text;
    return level.value_or(levelgen::Level{});
}
