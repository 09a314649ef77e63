/*
 * Keeps a byte total under a fixed limit, and per-frame tallies that reset when a call brings a
 * different frame number.
 */
#include "engine/sdl/CopyBudget.h"

#include <algorithm>

namespace engine::sdl {

bool CopyBudget::take(std::size_t bytes) {
    if (!fits(bytes))
        return false;
    used_ += bytes;
    return true;
}

void CopyBudget::give(std::size_t bytes) {
    // Giving back more than is held stops at zero instead of wrapping the unsigned total.
    used_ -= std::min(bytes, used_);
}

void CopyBudget::startFrame(std::uint64_t frame) {
    if (frame == frame_)
        return;
    frame_ = frame;
    madeThisFrame_ = 0;
    decodedThisFrame_ = false;
}

bool CopyBudget::mayMakeIn(std::uint64_t frame, std::size_t bytes, bool decodes) {
    startFrame(frame);
    if (decodes && decodedThisFrame_)
        return false;
    // After 3 MiB, another 1 MiB passes but 2 MiB does not.
    return madeThisFrame_ == 0 || madeThisFrame_ + bytes <= kMostMadePerFrame;
}

void CopyBudget::madeIn(std::uint64_t frame, std::size_t bytes, bool decoded) {
    startFrame(frame);
    ++copiesMade_;
    madeThisFrame_ += bytes;
    decodedThisFrame_ = decodedThisFrame_ || decoded;
}

} // namespace engine::sdl
