#pragma once

#include <string>

namespace assetgen {

// A review picture of boards drawn from the generated pieces by the board's own placement rules
// (direction codes, rotations, tint at opacity 200): pipes of the full and the half-size set, and
// the glow pieces, so seams and orientations can be checked by eye.
class PipeSheet {
public:
    static bool write(const std::string& assetsDir, const std::string& outPath, std::string* error);
};

} // namespace assetgen
