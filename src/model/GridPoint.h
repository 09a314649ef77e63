#pragma once

// A square of the board as (column, row), rows counted from the top.
struct GridPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};
