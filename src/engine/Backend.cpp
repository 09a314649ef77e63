/*
 * Keeps the process-wide current backend and builds the recipe and strip decoding defaults on
 * decodeImage().
 */
#include "engine/Backend.h"

#include "engine/NullBackend.h"

#include <utility>

namespace engine {
namespace {

Backend*& installed() {
    static Backend* backend = nullptr;
    return backend;
}

} // namespace

Backend& Backend::current() {
    Backend* b = installed();
    return b ? *b : NullBackend::instance();
}

void Backend::install(Backend* backend) {
    installed() = backend;
}

// The requested line count is ignored here; the sink is called once at (0, 0), or not at all when
// decoding fails.
bool Backend::decodeImageStrips(const std::string& path, const ImageRecipe& recipe, int, const Strips& sink,
                                std::string* error) {
    Image whole;
    if (!decodeImageWith(path, recipe, whole, error))
        return false;
    sink(whole, 0, 0);
    return true;
}

bool Backend::decodeImageWith(const std::string& path, const ImageRecipe& recipe, Image& out,
                              std::string* error) {
    // Decoding into a local picture leaves out untouched on failure.
    Image whole;
    if (!decodeImage(path, whole, error))
        return false;
    out = recipe.applyTo(std::move(whole));
    return true;
}

} // namespace engine
