/*
 * Counts the rows decoded and holds on to the first failure.
 */
#include "engine/sdl/DecodedRows.h"

namespace engine::sdl {

bool DecodedRows::next(std::uint8_t* rgba) {
    if (!error_.empty())
        return false;
    if (row_ >= height_) {
        error_ = "no rows left";
        return false;
    }
    const char* message = nullptr;
    if (!decodeRow(rgba, message)) {
        // An empty message needs replacing, as an empty error_ means no failure yet.
        error_ = message && message[0] ? message : "the picture cannot be read";
        return false;
    }
    ++row_;
    return true;
}

} // namespace engine::sdl
