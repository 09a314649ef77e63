#pragma once

#include <cstddef>

namespace engine::sdl {

// The bytes that one renderer's kept copies (stretched, tinted or turned pictures) may hold between
// them: each copy takes its size before it is made and gives it back when it is destroyed.
class CopyBudget {
public:
    explicit CopyBudget(std::size_t bytes) : limit_(bytes) {}

    bool fits(std::size_t bytes) const { return bytes <= limit_ - used_; }
    // False, taking nothing, when the copy would not fit.
    bool take(std::size_t bytes);
    void give(std::size_t bytes);
    std::size_t used() const { return used_; }
    std::size_t limit() const { return limit_; }

private:
    std::size_t limit_;
    std::size_t used_ = 0;
};

} // namespace engine::sdl
