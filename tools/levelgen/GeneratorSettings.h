#pragma once

namespace levelgen {

// How much solver work the generator may spend on a board's looks beyond making it unique. The
// 13 and 14 x 14 boards that came cheaply, within tradeWorkLimit of solver work, try up to
// tradeProofs trades of a join for a cut, each needing a proof of its own. Work is counted in
// solver conflicts, never in time, so a seed gives the same level whatever the machine. A board
// merges flows towards the count its difficulty asks for with up to mergeProofs proofs.
struct GeneratorSettings {
    int tradeProofs = 2;
    long tradeWorkLimit = 4000;
    int mergeProofs = 6;

    // Single levels, as `generate` makes them, must come quickly.
    static GeneratorSettings quick() { return {}; }
    // The packs are built once and shipped, so their boards may take longer to shape, and boards
    // that took more work to make unique get their tries too. Beyond this, more proofs buy little.
    static GeneratorSettings packQuality() { return {8, 20000, 16}; }
};

} // namespace levelgen
