#include "levelgen/HumanGrader.h"

#include "levelgen/DeductionBoard.h"

#include <algorithm>

namespace levelgen {
namespace {

using PipeState = DeductionBoard::PipeState;

bool breaks(const DeductionBoard& board, int pipe, PipeState value) {
    DeductionBoard trial = board;
    trial.setPipe(pipe, value);
    trial.settle(false);
    return trial.broken();
}

// "If this flow went on here, the board would break": the pipe is absent, and the other way round.
// A person tries this where a flow can grow, not on pipes in the middle of nowhere. Like a person,
// it looks on from where the last one worked rather than going over the pipes that told nothing a
// moment ago; `cursor` keeps that place.
bool whatIf(DeductionBoard& board, int& cursor) {
    const int pipes = board.pipeCount();
    for (int step = 0; step < pipes; ++step) {
        int pipe = (cursor + step) % pipes;
        if (board.pipe(pipe) != PipeState::Open || !board.extendsAFlow(pipe)) {
            continue;
        }
        for (PipeState value : {PipeState::Present, PipeState::Absent}) {
            if (breaks(board, pipe, value)) {
                board.setPipe(pipe, value == PipeState::Present ? PipeState::Absent : PipeState::Present);
                cursor = pipe;
                return true;
            }
        }
    }
    return false;
}

// Depth-first guessing with every other rung after each guess; counts the guesses made.
bool search(DeductionBoard board, int& branches, int maxBranches) {
    int cursor = 0;
    do {
        board.settle(true);
    } while (!board.broken() && whatIf(board, cursor));
    if (board.broken() || ++branches > maxBranches) {
        return false;
    }
    int open = board.guessPipe();
    if (open < 0) {
        return true;
    }
    for (PipeState value : {PipeState::Present, PipeState::Absent}) {
        DeductionBoard guess = board;
        guess.setPipe(open, value);
        if (search(guess, branches, maxBranches)) {
            return true;
        }
    }
    return false;
}

bool applyRung(DeductionBoard& board, HumanGrade::Rung rung, int& whatIfCursor) {
    switch (rung) {
    case HumanGrade::Forced:
        return board.forcedMoves();
    case HumanGrade::DeadEnds:
        return board.deadEndsAndIsolation();
    case HumanGrade::Bottlenecks:
        return board.bottlenecks();
    case HumanGrade::WhatIf:
        return whatIf(board, whatIfCursor);
    default:
        return false;
    }
}

} // namespace

HumanGrade HumanGrader::grade(const Level& puzzle, int maxSearchBranches) {
    DeductionBoard board(puzzle);
    int whatIfCursor = 0;
    int uses[HumanGrade::kRungs] = {};
    HumanGrade::Rung highest = HumanGrade::Forced;
    while (!board.broken() && board.openPipes() > 0) {
        bool learned = false;
        for (int r = HumanGrade::Forced; r < HumanGrade::Search && !learned; ++r) {
            auto rung = static_cast<HumanGrade::Rung>(r);
            if (applyRung(board, rung, whatIfCursor)) {
                learned = true;
                ++uses[r];
                highest = std::max(highest, rung);
            }
        }
        if (!learned) {
            int branches = 0;
            if (!search(board, branches, maxSearchBranches)) {
                return {HumanGrade::Unsolved, branches};
            }
            return {HumanGrade::Search, branches};
        }
    }
    // The last pipes may have closed a loop or cut a flow off; only a whole solution counts.
    board.settle(false);
    if (board.broken()) {
        return {HumanGrade::Unsolved, 0};
    }
    return {highest, uses[highest]};
}

} // namespace levelgen
