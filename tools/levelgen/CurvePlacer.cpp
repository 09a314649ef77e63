#include "levelgen/CurvePlacer.h"

#include "levelgen/Catalogue.h"
#include "levelgen/PageCurve.h"

#include <algorithm>
#include <optional>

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

long scoreAt(const CurvePlacer::Run& run, int rank) {
    return run.pool[static_cast<size_t>(rank)].grade.score();
}

long climbAt(const CurvePlacer::Run& run, int rank) {
    return PageCurve::climbKey(run.pool[static_cast<size_t>(rank)].grade, run.size);
}

// The lowest run of consecutive levels of `run` whose easiest page is no easier, by `key`, than the
// hardest page of `before` in its window; nothing when even its hardest levels are.
std::optional<Window> lowestFollowing(const CurvePlacer::Run& before, const Window& beforeWindow,
                                      const CurvePlacer::Run& run, long (*key)(const CurvePlacer::Run&, int)) {
    const int available = static_cast<int>(run.pool.size());
    const long floor = key(before, beforeWindow.lastMedianRank());
    for (Window window{0, run.levels - 1, run.levels}; window.high < available; ++window.low, ++window.high) {
        if (key(run, window.firstMedianRank()) >= floor) {
            return window;
        }
    }
    return std::nullopt;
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
    // lets its easiest page follow the run before, by grade where the pool allows, else by the
    // climb's order, where a bigger board counts for more. If even that fails, no choice would do.
    std::vector<Window> windows;
    std::vector<bool> byGrade(runs.size(), true);
    for (size_t i = 0; i < runs.size(); ++i) {
        Window window{0, runs[i].levels - 1, runs[i].levels};
        if (i > 0) {
            std::optional<Window> strict = lowestFollowing(runs[i - 1], windows.back(), runs[i], scoreAt);
            std::optional<Window> lenient = lowestFollowing(runs[i - 1], windows.back(), runs[i], climbAt);
            if (!lenient) {
                *error = "the pages of size " + std::to_string(runs[i - 1].size) + " end harder than those of size " +
                         std::to_string(runs[i].size) + " can begin";
                return {};
            }
            byGrade[i - 1] = strict.has_value();
            window = strict ? *strict : *lenient;
        }
        windows.push_back(window);
    }
    // Then each run spreads up its pool as far as the next run's easiest page allows, the last run
    // first: spreading lifts a run's easiest page too, which leaves the run before more room. A run
    // the next could follow only by the climb's order keeps its narrow range.
    for (size_t i = runs.size(); i-- > 0;) {
        const int available = static_cast<int>(runs[i].pool.size());
        while (byGrade[i] && windows[i].high + 1 < available) {
            Window wider = windows[i];
            ++wider.high;
            if (i + 1 < runs.size() &&
                scoreAt(runs[i], wider.lastMedianRank()) > scoreAt(runs[i + 1], windows[i + 1].firstMedianRank())) {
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
