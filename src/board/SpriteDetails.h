#pragma once

#include <cstdint>
#include <memory>
#include <string>

class MyPath;

// What one sprite of a board shows: where, turned how far, which image in which colour, or which
// flow letter. Two equal descriptions stand for the same sprite, so a redraw keeps it.
class SpriteDetails {
public:
    SpriteDetails() = default;
    SpriteDetails(const MyPath* flow, float x, float y, float rotation, std::string imageName, int colour,
                  int label);

    const MyPath* flow = nullptr; // not part of the comparison
    float x = 0;                  // view coordinates, without the board's offsets
    float y = 0;
    float rotation = 0;    // degrees, clockwise
    std::string imageName; // empty for a flow label
    int colour = 0;        // index into MyColors
    int label = -1;        // the flow's number for a label, -1 otherwise

    std::unique_ptr<SpriteDetails> Clone() const;
    bool IsLabel() const { return imageName.empty(); }

    // Exact comparison of the floats: a description only matches what the same drawing produced.
    static bool CompareSprite(const SpriteDetails& a, const SpriteDetails& b);
    // Agrees with CompareSprite: equal descriptions hash alike. Computed in 64 bits on every target
    // (a 32-bit size_t cannot hold the packed coordinates), and the same value everywhere.
    std::uint64_t Hash() const;
};
