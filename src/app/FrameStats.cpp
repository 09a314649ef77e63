/*
 * Collects frame times in seconds and sorts a copy for the report, in milliseconds.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Nearest rank: the smallest time that at least `percent` of the frames did not exceed.
double percentile(const std::vector<double>& sorted, double percent) {
    const auto rank =
        static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    // Ranks count from 1: for 10 frames, p50 gives rank 5 and index 4, p99 gives ceil(9.9) = 10
    // and index 9. The list must not be empty, which report() checks first.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

std::string FrameStats::report() const {
    if (seconds_.empty())
        return "frame time: no frame was drawn";
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    char line[160];
    std::snprintf(line, sizeof line, "frame time over %zu frames: p50 %.2f ms, p99 %.2f ms, max %.2f ms",
                  sorted.size(), percentile(sorted, 50) * 1000, percentile(sorted, 99) * 1000,
                  sorted.back() * 1000);
    return line;
}
