/*
 * Hands out job indices through one atomic counter, from which each thread, the caller included,
 * takes the next until none are left; run returns after joining them all.
 */
#include "levelgen/WorkPool.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace levelgen {

void WorkPool::run(std::size_t jobs, int threads, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs; i = next++) {
            job(i);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, threads); ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
}

} // namespace levelgen
