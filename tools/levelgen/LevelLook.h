#pragma once

#include "levelgen/SolverNames.h"
#include "solver/Level.h"

namespace levelgen {

// How a solved board looks to a player, in numbers: long ruler-straight runs, flows that only shadow
// a neighbour, and flows that are all of one length make a board dull. Only whole solutions (every
// flow lists its pipe) can be measured.
struct LookMeasures {
    double longestRun = 0;     // longest straight run of one flow, in squares, divided by N
    double longRunShare = 0;   // share of squares on a straight run longer than N / 2
    double edgeRunShare = 0;   // share of border squares on a straight run along the border longer than N / 2
    double turnsPerSquare = 0; // squares where a flow changes direction, per square of the board
    double frameShare = 0;     // share of flows that run alongside one other flow nearly all the way
    double lengthSpread = 0;   // standard deviation of flow lengths divided by their mean
    // What makes a player call a board dull at a glance:
    bool wholeSide = false;        // one straight run covers a whole side of the border
    bool concentricFrames = false; // a frame that bends round another frame, as nested outlines
    bool parallelStripes = false;  // three flows run straight side by side for more than N / 2

    bool dull() const { return wholeSide || concentricFrames || parallelStripes; }
};

class LevelLook {
public:
    // A frame keeps in touch with one other flow over nearly all of its squares; a few squares
    // where it turns away still leave it looking like an outline of its neighbour.
    static constexpr int kFrameContactPercent = 85;
    // Flows shorter than this are not counted as frames: a short flow always touches something.
    static int minFrameLength(int size) { return size; }
    // A frame that bends this often or more is an outline rather than a stripe.
    static constexpr int kOutlineTurns = 2;

    static LookMeasures measure(const Level& solution);
};

} // namespace levelgen
