/*
 * Draws candidate levels for the whole catalogue, drops and grades them, and turns the placed ones
 * into level files and page names. Work flows from tasks() through runAll(), which calls
 * candidate() on worker threads, to build(), which pools the results by run of equal board size,
 * has CurvePlacer order them and cuts them back into pages. Tasks and results, runs and placed
 * levels, and packs and files are matched by index, so each step must keep the order of the one
 * before. writeAll() puts the outcome on disk and writes nothing when build() fails.
 */
#include "levelgen/PackBuilder.h"

#include "levelgen/Catalogue.h"
#include "levelgen/HumanGrader.h"
#include "levelgen/LevelLook.h"
#include "levelgen/PageCurve.h"
#include "levelgen/Rng.h"
#include "levelgen/SolverNames.h"
#include "levelgen/WorkPool.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>

namespace levelgen {
namespace {

constexpr int kFirstLevelMinFlows = 5;

// Candidates drawn per level placed, in percent: enough for the looks that are dropped and for the
// climb to choose from. Most small boards give way to forced moves alone, but the 6 x 6 pages must
// need more, and each size after them must start where the one before it ended; the biggest boards
// most often look dull.
int candidatePercent(int size) {
    switch (size) {
    case 5:
        return 250;
    case 6:
        return 1000;
    case 7:
        return 700;
    case 8:
        return 500;
    case 9:
        return 400;
    case 12:
        return 400;
    case 13:
        return 1300;
    case 14:
        return 1000;
    // Takes in 10 x 10, 11 x 11 and any other size without a case of its own: three candidates per
    // level.
    default:
        return 300;
    }
}

// Needs `run.pool` filled and not yet moved to the placer. Unsolved gets no entry in the text,
// since candidate() lets no such board into a pool.
std::string poolReport(const CurvePlacer::Run& run) {
    int counts[HumanGrade::kRungs + 1] = {};
    for (const GradedLevel& level : run.pool) {
        ++counts[level.grade.rung];
    }
    std::string text = std::to_string(run.size) + "x" + std::to_string(run.size) + ": " +
                       std::to_string(run.pool.size()) + " candidates for " + std::to_string(run.levels) + " levels:";
    for (int r = HumanGrade::Forced; r < HumanGrade::Unsolved; ++r) {
        text += std::string(r ? ", " : " ") + HumanGrade::name(static_cast<HumanGrade::Rung>(r)) + " " +
                std::to_string(counts[r]);
    }
    return text + "\n";
}

int levelsOf(const PackSection& section) {
    return section.pages * Catalogue::kLevelsPerPage;
}

// Two boards with the same ends are the same puzzle, whatever colours they carry.
std::string puzzleKey(const Level& level) {
    std::vector<std::pair<int, int>> ends;
    for (const Flow& flow : level.flows) {
        ends.push_back(std::minmax(flow.firstEnd(), flow.secondEnd()));
    }
    // Sorting makes the key independent of the order of the flows, as minmax does for the
    // direction of each. On a size 5 board, flows 20 to 3 and 0 to 7 give "5;0,7;3,20".
    std::sort(ends.begin(), ends.end());
    std::string key = std::to_string(level.size);
    for (auto [a, b] : ends) {
        key += ";" + std::to_string(a) + "," + std::to_string(b);
    }
    return key;
}

// The consecutive sections of one board size across the packs, in catalogue order, as the runs
// the placer fills.
struct RunOfSections {
    std::vector<std::pair<int, int>> sections; // pack, section
    CurvePlacer::Run run;
};

std::vector<RunOfSections> runsOfSections() {
    std::vector<RunOfSections> runs;
    const std::vector<PackPlan>& packs = Catalogue::packs();
    for (int p = 0; p < static_cast<int>(packs.size()); ++p) {
        for (int s = 0; s < static_cast<int>(packs[p].sections.size()); ++s) {
            const PackSection& section = packs[p].sections[s];
            // Only neighbours in catalogue order merge, across pack borders too: sizes 5, 5, 6, 5
            // make three runs, the last one separate from the first.
            if (runs.empty() || runs.back().run.size != section.size) {
                runs.push_back({{}, {section.size, 0, section.leastRung, {}}});
            }
            RunOfSections& run = runs.back();
            run.sections.emplace_back(p, s);
            run.run.levels += levelsOf(section);
            // A run has a single floor for its levels, so the strictest section in it sets the
            // floor for the others.
            run.run.leastRung = std::max(run.run.leastRung, section.leastRung);
        }
    }
    return runs;
}

// The game's tutorial demonstrates on the first board of the first pack and needs five flows. The
// easiest such board moves to the front; it must come from the easier half, so that the page's
// middle level stays its median.
bool putRichBoardFirst(std::vector<GradedLevel>& page, std::string* error) {
    auto rich = std::find_if(page.begin(), page.end(), [](const GradedLevel& made) {
        return static_cast<int>(made.level.flows.size()) >= kFirstLevelMinFlows;
    });
    // When no board has enough flows, `rich` is the end of the page, and its offset, the page
    // length, is turned down by the same test.
    if (rich - page.begin() >= PageCurve::kMedianIndex) {
        *error = "the first page has no easy board with " + std::to_string(kFirstLevelMinFlows) + " flows";
        return false;
    }
    // Boards before `rich` move back one place and keep their order; those after it stay put. As
    // `rich` lies before the median index, the median level does not change.
    std::rotate(page.begin(), rich, rich + 1);
    return true;
}

} // namespace

std::optional<GradedLevel> PackBuilder::candidate(int size, uint64_t seed, int difficulty,
                                                  const GeneratorSettings& settings) {
    std::optional<GeneratedLevel> made = Generator::generate(size, seed, difficulty, settings);
    // The null test must come first, because the later tests read `made`. Any outcome but Unique
    // drops the board, so a solve that ends without proof of a single solution counts as a
    // failure.
    if (!made || LevelLook::measure(made->level).dull() ||
        Solver::solve(made->level, {kMaxFromEndsEffort}).outcome != SolveResult::Outcome::Unique) {
        return std::nullopt;
    }
    HumanGrade grade = HumanGrader::grade(made->level, kMaxSearchBranches);
    if (grade.rung == HumanGrade::Unsolved) {
        return std::nullopt;
    }
    return GradedLevel{std::move(made->level), grade};
}

std::vector<PackBuilder::Task> PackBuilder::tasks() const {
    std::vector<Task> all;
    const std::vector<PackPlan>& packs = Catalogue::packs();
    for (int p = 0; p < static_cast<int>(packs.size()); ++p) {
        for (int s = 0; s < static_cast<int>(packs[p].sections.size()); ++s) {
            const PackSection& section = packs[p].sections[s];
            // Multiplying before dividing keeps the fraction of the percentage: 30 levels at 250
            // percent give 75 candidates, where 250 / 100 taken first would give 60.
            int count = levelsOf(section) * candidatePercent(section.size) / 100;
            for (int i = 0; i < count; ++i) {
                int span = section.highDifficulty - section.lowDifficulty;
                // Difficulty climbs evenly and reaches both ends: from 10 to 20 over 75
                // candidates, i = 0 gives 10, i = 37 gives 15 and i = 74 gives 20. The max avoids
                // a division by zero when there is one candidate.
                int difficulty = section.lowDifficulty + span * i / std::max(1, count - 1);
                // The seed depends on the section's position in its pack and on the candidate's
                // number, so reordering sections changes the levels drawn.
                uint64_t seed = Rng::mix(packs[p].seed, static_cast<uint64_t>(s), static_cast<uint64_t>(i));
                all.push_back({p, s, section.size, seed, difficulty});
            }
        }
    }
    return all;
}

std::vector<std::optional<GradedLevel>> PackBuilder::runAll(const std::vector<Task>& all) const {
    std::vector<std::optional<GradedLevel>> results(all.size());
    // Each call writes only its own slot of a vector sized beforehand, so the workers need no lock
    // and the results keep task order whichever thread finishes first.
    WorkPool::run(all.size(), threads_, [&](size_t i) {
        results[i] = candidate(all[i].size, all[i].seed, all[i].difficulty, settings_);
    });
    return results;
}

std::optional<BuiltPacks> PackBuilder::build(std::string* error, std::ostream* log) const {
    std::vector<Task> all = tasks();
    std::vector<std::optional<GradedLevel>> results = runAll(all);
    std::vector<RunOfSections> runs = runsOfSections();
    // Candidates join their run in task order; duplicates are dropped in that order too.
    std::set<std::string> seen;
    for (size_t i = 0; i < all.size(); ++i) {
        // One set serves the whole catalogue, so a puzzle cannot appear twice even in different
        // packs. Of two equal boards the one from the earlier task stays.
        if (!results[i] || !seen.insert(puzzleKey(results[i]->level)).second) {
            continue;
        }
        for (RunOfSections& run : runs) {
            // A section belongs to exactly one run, so the move below happens once per result
            // although the loop goes on.
            if (std::find(run.sections.begin(), run.sections.end(), std::make_pair(all[i].pack, all[i].section)) !=
                run.sections.end()) {
                run.run.pool.push_back(std::move(*results[i]));
            }
        }
    }
    std::vector<CurvePlacer::Run> placerRuns;
    for (RunOfSections& run : runs) {
        if (log) {
            *log << poolReport(run.run);
        }
        // Only the placer's part is moved out; `sections` stays in `runs` and is needed below to
        // hand the levels back to their packs.
        placerRuns.push_back(std::move(run.run));
    }
    std::vector<std::vector<GradedLevel>> placed = CurvePlacer::place(std::move(placerRuns), error);
    if (placed.empty()) {
        return std::nullopt;
    }
    const std::vector<PackPlan>& packs = Catalogue::packs();
    std::vector<std::vector<std::vector<GradedLevel>>> pages(packs.size());
    // Undoes the merging: each run's levels are dealt out in the order its sections were
    // collected. This relies on placed[r] belonging to runs[r] and holding a full page for each
    // page planned.
    for (size_t r = 0; r < runs.size(); ++r) {
        auto next = placed[r].begin();
        for (auto [p, s] : runs[r].sections) {
            for (int page = 0; page < packs[p].sections[s].pages; ++page) {
                pages[p].emplace_back(next, next + Catalogue::kLevelsPerPage);
                next += Catalogue::kLevelsPerPage;
            }
        }
    }
    // Must come before the text is written, as it reorders the first page of the first pack.
    if (!putRichBoardFirst(pages[0][0], error)) {
        return std::nullopt;
    }
    BuiltPacks built;
    for (size_t p = 0; p < packs.size(); ++p) {
        std::string text;
        std::vector<HumanGrade> medians;
        for (const std::vector<GradedLevel>& page : pages[p]) {
            medians.push_back(page[PageCurve::kMedianIndex].grade);
            for (const GradedLevel& level : page) {
                text += LevelString::format(level.level) + "\n";
            }
        }
        built.files.push_back(text);
        built.pageNames.push_back(PageCurve::names(Catalogue::pageSizes(packs[p]), medians));
    }
    return built;
}

bool PackBuilder::writeAll(const std::string& assetsDir, std::string* error, std::ostream* log) const {
    std::optional<BuiltPacks> built = build(error, log);
    if (!built) {
        return false;
    }
    std::filesystem::path dir = std::filesystem::path(assetsDir) / "levels";
    std::error_code code;
    // Passing `code` keeps a failure from throwing; a directory that could not be made shows up as
    // a failed write below.
    std::filesystem::create_directories(dir, code);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so the test that follows also catches errors that appear
        // only when the last bytes go out.
        out.close();
        if (!out) {
            *error = "cannot write " + (dir / name).string();
            return false;
        }
        return true;
    };
    if (!write("level_groups.txt", Catalogue::groupsFile(built->pageNames))) {
        return false;
    }
    const std::vector<PackPlan>& packs = Catalogue::packs();
    // build() adds one file per pack in this same order, so index p fits both lists. The first
    // failed write ends the loop and leaves the files written before it in place.
    for (size_t p = 0; p < packs.size(); ++p) {
        if (!write(packs[p].fileName(), built->files[p])) {
            return false;
        }
    }
    return true;
}

} // namespace levelgen
