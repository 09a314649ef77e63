// Linked into test programs that decode real pictures, rasterise real text or play sound
// (veloop_testsupport): the SDL backend.
#include "TestBackend.h"

#include "engine/sdl/SdlBackend.h"

namespace testsupport {

void installTestBackend() {
    engine::sdl::SdlBackend::install();
}

const char* testBackendName() {
    return "sdl";
}

namespace {
[[maybe_unused]] const bool installedBeforeMain = (installTestBackend(), true);
}

} // namespace testsupport
