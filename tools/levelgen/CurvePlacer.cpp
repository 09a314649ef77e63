#include "levelgen/CurvePlacer.h"

#include "levelgen/Catalogue.h"
#include "levelgen/PageCurve.h"

#include <algorithm>

namespace levelgen {
namespace {

// Which of a run's pool (sorted from easy to hard) it takes: `count` levels evenly spread over the
// ranks from `low` to `high`.
struct Window {
    int low;
    int high;
    int count;

    int width() const { return high - low + 1; }
    int rank(int i) const { return count < 2 ? low : low + i * (high - low) / (count - 1); }
    int pageMedianRank(int page) const { return rank(page * Catalogue::kLevelsPerPage + PageCurve::kMedianIndex); }
    int firstMedianRank() const { return pageMedianRank(0); }
    int lastMedianRank() const { return pageMedianRank(count / Catalogue::kLevelsPerPage - 1); }
};

long scoreAt(const CurvePlacer::Run& run, int rank) {
    return run.pool[static_cast<size_t>(rank)].grade.score();
}

} // namespace

std::vector<std::vector<GradedLevel>> CurvePlacer::place(std::vector<Run> runs, std::string* error) {
    std::vector<Window> windows;
    for (Run& run : runs) {
        std::erase_if(run.pool, [&run](const GradedLevel& g) { return g.grade.rung < run.leastRung; });
        std::stable_sort(run.pool.begin(), run.pool.end(), [](const GradedLevel& a, const GradedLevel& b) {
            return a.grade.score() < b.grade.score();
        });
        const int available = static_cast<int>(run.pool.size());
        if (available < run.levels) {
            *error = "only " + std::to_string(available) + " of " + std::to_string(run.levels) + " levels of size " +
                     std::to_string(run.size) + " grade " + HumanGrade::name(run.leastRung) + " or harder";
            return {};
        }
        windows.push_back({0, available - 1, run.levels});
    }
    // Where a run's hardest page outclimbs the next run's easiest, the run with more levels to spare
    // gives some up: the first its hardest, the second its easiest. Either moves the other end of
    // that run's range too, which can open a gap elsewhere, so this goes on until no gap is left;
    // every step narrows some window, so it ends.
    for (bool gap = true; gap;) {
        gap = false;
        for (size_t i = 0; i + 1 < runs.size(); ++i) {
            Window& mine = windows[i];
            Window& next = windows[i + 1];
            if (scoreAt(runs[i], mine.lastMedianRank()) <= scoreAt(runs[i + 1], next.firstMedianRank())) {
                continue;
            }
            gap = true;
            const int mineSpare = mine.width() - mine.count;
            const int nextSpare = next.width() - next.count;
            if (mineSpare > 0 && mineSpare >= nextSpare) {
                --mine.high;
            } else if (nextSpare > 0) {
                ++next.low;
            } else {
                *error = "the pages of size " + std::to_string(runs[i].size) + " end harder than those of size " +
                         std::to_string(runs[i + 1].size) + " begin";
                return {};
            }
        }
    }
    std::vector<std::vector<GradedLevel>> placed(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        for (int k = 0; k < windows[i].count; ++k) {
            placed[i].push_back(runs[i].pool[static_cast<size_t>(windows[i].rank(k))]);
        }
    }
    return placed;
}

} // namespace levelgen
