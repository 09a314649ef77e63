#pragma once

#include "model/MyPath.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One entry of the undo history: what a clone of every flow would hold, in flow order, packed into
// two arrays so that recording a snapshot after every touch stays cheap.
class PathsSnapshot {
public:
    static PathsSnapshot Of(const std::vector<std::unique_ptr<MyPath>>& paths);

    std::size_t size() const { return entries_.size(); }

    // Puts flow `index` of the snapshot back into a live flow, which keeps its own solution,
    // targetEnd and hidden mark.
    void CopyInto(std::size_t index, MyPath& to) const;
    std::unique_ptr<MyPath> MakeClone(std::size_t index) const;

private:
    struct Entry {
        int number;
        int color;
        int endA;
        int endB;
        int breakIndex;
        bool hinted;
        std::uint32_t firstSquare;
        std::uint32_t squareCount;
    };

    std::vector<Entry> entries_;
    std::vector<int> squares_;
};
