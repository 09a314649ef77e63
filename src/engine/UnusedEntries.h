#pragma once

#include <iterator>
#include <set>

namespace engine {

// Forgets the entries of a cache that nothing but the cache holds.
template <typename Cache>
void forgetUnused(Cache& entries) {
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second->referenceCount() == 1 ? entries.erase(it) : std::next(it);
}

// Forgets the entries of a cache that nothing but the cache holds and that were unused at the call
// before as well; `unusedBefore` carries those from one call to the next. Called at each screen change,
// the screen just left keeps its pictures (going back to it is as quick as staying), while one left
// two changes ago gives them up.
template <typename Cache>
void forgetUnusedTwice(Cache& entries, std::set<typename Cache::key_type>& unusedBefore) {
    std::set<typename Cache::key_type> unusedNow;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second->referenceCount() != 1) {
            ++it;
        } else if (unusedBefore.count(it->first)) {
            it = entries.erase(it);
        } else {
            unusedNow.insert(it->first);
            ++it;
        }
    }
    unusedBefore = std::move(unusedNow);
}

} // namespace engine
