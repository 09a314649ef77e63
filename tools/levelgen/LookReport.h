#pragma once

#include "levelgen/LevelLook.h"
#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <map>
#include <string>

namespace levelgen {

// Sums the look of many solved boards per board size and prints one line per size.
class LookReport {
public:
    void add(const Level& solution);

    // A header line, then per size: boards, mean flows, mean and worst longest run, mean shares of
    // long runs, long border runs and frames, turns per square and flow-length spread; then the
    // share of boards with a whole border side as one run, with concentric frames and with
    // parallel stripes.
    std::string text() const;

private:
    struct Totals {
        int boards = 0;
        double flows = 0;
        double worstRun = 0;
        int wholeSide = 0;
        int concentricFrames = 0;
        int parallelStripes = 0;
        LookMeasures sum;
    };

    std::map<int, Totals> bySize_;
};

} // namespace levelgen
