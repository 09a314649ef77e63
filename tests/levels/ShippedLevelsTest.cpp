#include "ShippedAssets.h"

#include "catalogue/CatalogueReader.h"
#include "levelgen/PackBuilder.h"
#include "levelgen/Rng.h"
#include "model/MyGame.h"
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

using namespace levelgen;
using namespace solver;

namespace {

struct ShippedLevel {
    std::string id;
    std::string text;
};

std::vector<ShippedLevel> allShippedLevels() {
    std::vector<ShippedLevel> levels;
    for (const auto& group : CatalogueReader::ReadGroups(readShippedAsset("levels/level_groups.txt"))) {
        if (!group->hasLevels) {
            continue;
        }
        std::vector<std::string> lines = shippedLines(group->filePath);
        for (size_t i = 0; i < lines.size(); ++i) {
            levels.push_back({group->GetLevelId(static_cast<int>(i + 1), true), lines[i]});
        }
    }
    return levels;
}

// The default run proves one level in eight, chosen by a fixed seed so that every run checks the
// same ones; VELOOP_VERIFY_ALL_LEVELS proves them all.
std::vector<ShippedLevel> levelsToProve() {
    std::vector<ShippedLevel> all = allShippedLevels();
    if (std::getenv("VELOOP_VERIFY_ALL_LEVELS")) {
        return all;
    }
    std::vector<ShippedLevel> share;
    Rng rng(2024);
    for (const ShippedLevel& level : all) {
        if (rng.below(8) == 0) {
            share.push_back(level);
        }
    }
    return share;
}

// Problems with one level, or the empty text.
std::string problemsOf(const ShippedLevel& shipped) {
    std::string error;
    std::optional<Level> level = LevelString::parse(shipped.text, &error);
    if (!level) {
        return "does not parse: " + error;
    }
    if (std::string p = LevelCheck::solutionProblem(*level); !p.empty()) {
        return "solution: " + p;
    }
    if (std::string p = LevelCheck::shippingProblem(*level); !p.empty()) {
        return p;
    }
    // The listed solution holds (checked above), so no second one means exactly one.
    SolveResult result = Solver::solveKnowing(*level);
    if (result.outcome != SolveResult::Outcome::Unique) {
        return result.outcome == SolveResult::Outcome::None
                   ? "solver finds no solution"
                   : "second solution " + LevelString::format(result.solutions[1]);
    }
    // As the level editor asks it of a player's level: from the ends alone, within the work the
    // pack builder allows, the listed solution comes back and no other.
    SolveResult fromEnds = Solver::solve(*level, {PackBuilder::kMaxFromEndsEffort});
    if (fromEnds.outcome != SolveResult::Outcome::Unique) {
        return "from its ends: " + std::string(fromEnds.outcome == SolveResult::Outcome::Undecided
                                                   ? "undecided within the pack builder's effort"
                                                   : "not exactly one solution");
    }
    if (LevelString::format(fromEnds.solutions[0]) != LevelString::format(*level)) {
        return "from its ends: another solution " + LevelString::format(fromEnds.solutions[0]);
    }
    return "";
}

// The game's own model must take the level and count its solution, drawn as the player would, as a
// win.
std::string gameProblemsOf(const ShippedLevel& shipped) {
    MyGame game(false);
    if (!game.LoadGame(shipped.text)) {
        return "the game refuses it: " + game.lastError();
    }
    for (auto& path : game.paths) {
        path->squares = path->solution;
    }
    if (!game.AreAllPathsComplete() || !game.AreAllSquaresFilled()) {
        return "the game does not count its solution as a win";
    }
    return "";
}

} // namespace

TEST(ShippedLevels, EachHasExactlyOneSolutionThatTheGameAccepts) {
    std::vector<ShippedLevel> levels = levelsToProve();
    ASSERT_FALSE(levels.empty());
    std::map<std::string, std::string> failures;
    std::mutex guard;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < levels.size(); i = next++) {
            std::string problem = problemsOf(levels[i]);
            if (problem.empty()) {
                problem = gameProblemsOf(levels[i]);
            }
            if (!problem.empty()) {
                std::lock_guard<std::mutex> lock(guard);
                failures[levels[i].id] = problem;
            }
        }
    };
    std::thread helper(work);
    work();
    helper.join();
    for (const auto& [id, problem] : failures) {
        ADD_FAILURE() << id << ": " << problem;
    }
}
