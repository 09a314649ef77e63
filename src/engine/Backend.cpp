#include "engine/Backend.h"

#include "engine/NullBackend.h"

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

} // namespace engine
