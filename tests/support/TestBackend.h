#pragma once

namespace testsupport {

// Makes the test program's backend current. Which one is chosen when the program is linked: with
// veloop_testsupport (the SDL backend: real pictures, fonts and a dummy audio device) or with
// veloop_testsupport_null (the null backend: sizes only, silent). EngineHarness calls it on
// construction; the chosen backend is also installed before main, for tests without a harness.
void installTestBackend();

// The name of the chosen backend, "sdl" or "null".
const char* testBackendName();

} // namespace testsupport
