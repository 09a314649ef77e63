/*
 * Gathers the measures of solved boards into running totals keyed by board size and turns them
 * into a table of averages on request. Adding only sums, and the division waits until the text is
 * made, so boards can be added in any order and the text asked for at any point.
 */
#include "levelgen/LookReport.h"

#include <algorithm>
#include <cstdio>

namespace levelgen {

void LookReport::add(const Level& solution) {
    LookMeasures look = LevelLook::measure(solution);
    // The first board of a size creates its entry with zeroed totals.
    Totals& totals = bySize_[solution.size];
    ++totals.boards;
    totals.flows += static_cast<double>(solution.flows.size());
    totals.worstRun = std::max(totals.worstRun, look.longestRun);
    totals.sum.longestRun += look.longestRun;
    totals.sum.longRunShare += look.longRunShare;
    totals.sum.edgeRunShare += look.edgeRunShare;
    totals.sum.turnsPerSquare += look.turnsPerSquare;
    totals.sum.frameShare += look.frameShare;
    totals.sum.lengthSpread += look.lengthSpread;
    // The yes-or-no measures are counted here, as totals.sum carries only the numeric ones.
    totals.wholeSide += look.wholeSide ? 1 : 0;
    totals.concentricFrames += look.concentricFrames ? 1 : 0;
    totals.parallelStripes += look.parallelStripes ? 1 : 0;
}

std::string LookReport::text() const {
    std::string out =
        "size boards flows  run/N  max  longsq  edge  turns  frames  spread  side  nested  stripes\n";
    for (const auto& [size, totals] : bySize_) {
        // At least 1, because an entry is created only when a board is added. Being a double, it
        // also keeps the flag counts below from dividing as integers: 1 of 4 boards prints 0.25.
        double count = totals.boards;
        char line[200];
        std::snprintf(line, sizeof line,
                      "%4d %6d %5.1f  %5.2f %4.2f  %6.2f %5.2f  %5.2f  %6.2f  %6.2f  %4.2f  %6.2f  %7.2f\n",
                      size, totals.boards, totals.flows / count, totals.sum.longestRun / count,
                      totals.worstRun, totals.sum.longRunShare / count, totals.sum.edgeRunShare / count,
                      totals.sum.turnsPerSquare / count, totals.sum.frameShare / count,
                      totals.sum.lengthSpread / count, totals.wholeSide / count,
                      totals.concentricFrames / count, totals.parallelStripes / count);
        out += line;
    }
    return out;
}

} // namespace levelgen
