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

    int rank(int i) const { return count < 2 ? low : low + i * (high - low) / (count - 1); }
    int pageMedianRank(int page) const { return rank(page * Catalogue::kLevelsPerPage + PageCurve::kMedianIndex); }
    int firstMedianRank() const { return pageMedianRank(0); }
    int lastMedianRank() const { return pageMedianRank(count / Catalogue::kLevelsPerPage - 1); }
};

long climbAt(const CurvePlacer::Run& run, int rank) {
    return PageCurve::climbKey(run.pool[static_cast<size_t>(rank)].grade, run.size);
}

} // namespace

std::vector<std::vector<GradedLevel>> CurvePlacer::place(std::vector<Run> runs, std::string* error) {
    for (Run& run : runs) {
        std::erase_if(run.pool, [&run](const GradedLevel& g) { return g.grade.rung < run.leastRung; });
        std::stable_sort(run.pool.begin(), run.pool.end(), [](const GradedLevel& a, const GradedLevel& b) {
            return a.grade.score() < b.grade.score();
        });
        if (static_cast<int>(run.pool.size()) < run.levels) {
            *error = "only " + std::to_string(run.pool.size()) + " of " + std::to_string(run.levels) +
                     " levels of size " + std::to_string(run.size) + " grade " + HumanGrade::name(run.leastRung) +
                     " or harder";
            return {};
        }
    }
    // First the narrowest climb: each run takes consecutive levels of its pool, starting as low as
    // lets its easiest page follow the run before. If that fails, no choice would do.
    std::vector<Window> windows;
    for (size_t i = 0; i < runs.size(); ++i) {
        const int available = static_cast<int>(runs[i].pool.size());
        Window window{0, runs[i].levels - 1, runs[i].levels};
        while (i > 0 && climbAt(runs[i - 1], windows.back().lastMedianRank()) > climbAt(runs[i], window.firstMedianRank())) {
            if (window.high + 1 == available) {
                *error = "the pages of size " + std::to_string(runs[i - 1].size) + " end harder than those of size " +
                         std::to_string(runs[i].size) + " can begin";
                return {};
            }
            ++window.low;
            ++window.high;
        }
        windows.push_back(window);
    }
    // Then each run spreads up its pool as far as the next run's easiest page allows, the last run
    // first: spreading lifts a run's easiest page too, which leaves the run before more room.
    for (size_t i = runs.size(); i-- > 0;) {
        const int available = static_cast<int>(runs[i].pool.size());
        while (windows[i].high + 1 < available) {
            Window wider = windows[i];
            ++wider.high;
            if (i + 1 < runs.size() &&
                climbAt(runs[i], wider.lastMedianRank()) > climbAt(runs[i + 1], windows[i + 1].firstMedianRank())) {
                break;
            }
            windows[i] = wider;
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
