#include "levelgen/PackBuilder.h"

#include "levelgen/Catalogue.h"
#include "levelgen/Rng.h"
#include "levelgen/SolverNames.h"
#include "levelgen/WorkPool.h"
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace levelgen {
namespace {

// Drawing some spare levels per section covers duplicates without a second round.
constexpr int kSparePercent = 15;
constexpr int kFirstLevelMinFlows = 5;

int levelsOf(const PackSection& section) {
    return section.pages * Catalogue::kLevelsPerPage;
}

int candidatesOf(const PackSection& section) {
    return levelsOf(section) * (100 + kSparePercent) / 100;
}

// Two boards with the same ends are the same puzzle, whatever colours they carry.
std::string puzzleKey(const Level& level) {
    std::vector<std::pair<int, int>> ends;
    for (const Flow& flow : level.flows) {
        ends.push_back(std::minmax(flow.firstEnd(), flow.secondEnd()));
    }
    std::sort(ends.begin(), ends.end());
    std::string key = std::to_string(level.size);
    for (auto [a, b] : ends) {
        key += ";" + std::to_string(a) + "," + std::to_string(b);
    }
    return key;
}

// The game's tutorial demonstrates on the first board of the first pack and needs five flows.
void putRichBoardFirst(std::vector<GeneratedLevel>& levels) {
    auto rich = std::find_if(levels.begin(), levels.end(), [](const GeneratedLevel& made) {
        return static_cast<int>(made.level.flows.size()) >= kFirstLevelMinFlows;
    });
    if (rich != levels.end()) {
        std::rotate(levels.begin(), rich, rich + 1);
    }
}

} // namespace

std::vector<PackBuilder::Task> PackBuilder::tasks() const {
    std::vector<Task> all;
    const std::vector<PackPlan>& packs = Catalogue::packs();
    for (int p = 0; p < static_cast<int>(packs.size()); ++p) {
        for (int s = 0; s < static_cast<int>(packs[p].sections.size()); ++s) {
            const PackSection& section = packs[p].sections[s];
            int count = candidatesOf(section);
            for (int i = 0; i < count; ++i) {
                int span = section.highDifficulty - section.lowDifficulty;
                int difficulty = section.lowDifficulty + span * i / std::max(1, count - 1);
                uint64_t seed = Rng::mix(packs[p].seed, static_cast<uint64_t>(s), static_cast<uint64_t>(i));
                all.push_back({p, s, i, section.size, seed, difficulty});
            }
        }
    }
    return all;
}

std::vector<std::optional<GeneratedLevel>> PackBuilder::runAll(const std::vector<Task>& all) const {
    std::vector<std::optional<GeneratedLevel>> results(all.size());
    WorkPool::run(all.size(), threads_, [&](size_t i) {
        results[i] = Generator::generate(all[i].size, all[i].seed, all[i].difficulty, settings_);
    });
    return results;
}

std::vector<std::string> PackBuilder::build(std::string* error) const {
    std::vector<Task> all = tasks();
    std::vector<std::optional<GeneratedLevel>> results = runAll(all);
    const std::vector<PackPlan>& packs = Catalogue::packs();
    // Candidates of each section in task order; duplicates are dropped in that order too.
    std::map<std::pair<int, int>, std::vector<GeneratedLevel>> bySection;
    std::set<std::string> seen;
    for (size_t i = 0; i < all.size(); ++i) {
        if (results[i] && seen.insert(puzzleKey(results[i]->level)).second) {
            bySection[{all[i].pack, all[i].section}].push_back(*results[i]);
        }
    }
    std::vector<std::string> files;
    for (int p = 0; p < static_cast<int>(packs.size()); ++p) {
        std::string text;
        for (int s = 0; s < static_cast<int>(packs[p].sections.size()); ++s) {
            std::vector<GeneratedLevel>& levels = bySection[{p, s}];
            int wanted = levelsOf(packs[p].sections[s]);
            if (static_cast<int>(levels.size()) < wanted) {
                *error = packs[p].id + ": only " + std::to_string(levels.size()) + " of " +
                         std::to_string(wanted) + " levels of size " +
                         std::to_string(packs[p].sections[s].size);
                return {};
            }
            levels.resize(wanted);
            std::stable_sort(
                levels.begin(), levels.end(),
                [](const GeneratedLevel& a, const GeneratedLevel& b) { return a.grade < b.grade; });
            if (p == 0 && s == 0) {
                putRichBoardFirst(levels);
            }
            for (const GeneratedLevel& made : levels) {
                text += LevelString::format(made.level) + "\n";
            }
        }
        files.push_back(text);
    }
    return files;
}

bool PackBuilder::writeAll(const std::string& assetsDir, std::string* error) const {
    std::vector<std::string> files = build(error);
    if (files.empty()) {
        return false;
    }
    std::filesystem::path dir = std::filesystem::path(assetsDir) / "levels";
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            *error = "cannot write " + (dir / name).string();
            return false;
        }
        return true;
    };
    if (!write("level_groups.txt", Catalogue::groupsFile())) {
        return false;
    }
    const std::vector<PackPlan>& packs = Catalogue::packs();
    for (size_t p = 0; p < packs.size(); ++p) {
        if (!write(packs[p].fileName(), files[p])) {
            return false;
        }
    }
    return true;
}

} // namespace levelgen
