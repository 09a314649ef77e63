#pragma once

#include <string>
#include <vector>

// The real time each frame took, for the percentiles a run reports with --frame-stats.
class FrameStats {
public:
    void add(double seconds) { seconds_.push_back(seconds); }
    // "N frames: p50 A ms, p99 B ms, max C ms", or a line saying no frame was drawn.
    std::string report() const;

private:
    std::vector<double> seconds_;
};
