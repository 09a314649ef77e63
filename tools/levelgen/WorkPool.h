#pragma once

#include <cstddef>
#include <functional>

namespace levelgen {

// Runs independent jobs on a few threads, each job once, in no set order; the calling thread works
// too. Results go wherever the job puts them by index, so the outcome never depends on the timing.
class WorkPool {
public:
    static void run(std::size_t jobs, int threads, const std::function<void(std::size_t)>& job);
};

} // namespace levelgen
