#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::sdl {

// The bytes that one renderer's kept copies (stretched, tinted or turned pictures) may hold between
// them: each copy takes its size before it is made and gives it back when it is destroyed. The work of
// making them is spread over frames too: a screen's first frames would otherwise stretch every copy
// it asks for and decode each freed picture they come from again in one frame (a pack's levels stalled
// for a second on it), so each frame makes copies up to kMostMadePerFrame bytes (one at least) and
// decodes at most one picture again for them (the copies of it asked for after that in the frame are
// all made in it); the rest are drawn as before and kept in later frames.
class CopyBudget {
public:
    explicit CopyBudget(std::size_t bytes) : limit_(bytes) {}

    static constexpr std::size_t kMostMadePerFrame = 4 << 20;
    // Whether this frame may still make a copy of these bytes, decoding its picture again or not.
    bool mayMakeIn(std::uint64_t frame, std::size_t bytes, bool decodes);
    void madeIn(std::uint64_t frame, std::size_t bytes, bool decoded);

    bool fits(std::size_t bytes) const { return bytes <= limit_ - used_; }
    // False, taking nothing, when the copy would not fit.
    bool take(std::size_t bytes);
    void give(std::size_t bytes);
    std::size_t used() const { return used_; }
    // Copies made so far, ever.
    std::uint64_t copiesMade() const { return copiesMade_; }
    std::size_t limit() const { return limit_; }

private:
    void startFrame(std::uint64_t frame);

    std::size_t limit_;
    std::size_t used_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t madeThisFrame_ = 0;
    bool decodedThisFrame_ = false;
    std::uint64_t copiesMade_ = 0;
};

} // namespace engine::sdl
