#pragma once

#include "solver/LevelString.h"

#include <gtest/gtest.h>

#include <string>

// A level written out in a test; one that does not parse fails the test and reads as empty.
inline solver::Level parsed(const std::string& text) {
    std::optional<solver::Level> level = solver::LevelString::parse(text);
    EXPECT_TRUE(level) << text;
    return level.value_or(solver::Level{});
}
