#pragma once

// The level tool builds on the game's solver library and uses its types as its own.
namespace solver {}

namespace levelgen {
using namespace solver;
}
