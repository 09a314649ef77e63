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
    used_ -= std::min(bytes, used_);
}

} // namespace engine::sdl
