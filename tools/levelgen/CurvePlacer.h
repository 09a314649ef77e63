#pragma once

#include "levelgen/HumanGrade.h"
#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <string>
#include <vector>

namespace levelgen {

struct GradedLevel {
    Level level;
    HumanGrade grade;
};

// Chooses the levels of the packs so that they climb: the catalogue's pages of one board size form
// a run, the runs follow one another from small boards to big ones, and no page's median level is
// easier than the one before it (PageCurve::climbKey), within a run or from one run to the next.
class CurvePlacer {
public:
    struct Run {
        int size = 0;
        int levels = 0; // a multiple of the page length
        HumanGrade::Rung leastRung = HumanGrade::Forced;
        std::vector<GradedLevel> pool; // the candidates; more than `levels`
    };

    // Per run, its levels from easy to hard, spread over as wide a range of its pool as the climb
    // allows. Empty, with the reason in `error`, when a pool is too small or two runs cannot meet.
    static std::vector<std::vector<GradedLevel>> place(std::vector<Run> runs, std::string* error);
};

} // namespace levelgen
