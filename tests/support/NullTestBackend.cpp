// Linked into test programs that need no pixels (veloop_testsupport_null): the engine's null backend.
#include "TestBackend.h"

#include "engine/Backend.h"

namespace testsupport {

void installTestBackend() {
    engine::Backend::install(nullptr); // the null backend
}

const char* testBackendName() {
    return "null";
}

namespace {
[[maybe_unused]] const bool installedBeforeMain = (installTestBackend(), true);
}

} // namespace testsupport
