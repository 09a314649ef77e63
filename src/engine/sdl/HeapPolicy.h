#pragma once

namespace engine::sdl {

// How the C library's heap treats the pictures of a program that draws. By default glibc raises its
// threshold for mapping a block apart each time such a block is freed, so after the first picture of
// a few megabytes is released every later one is carved out of the heap, and a screen's pictures
// freed when the player leaves it stay resident as holes the heap cannot give back.
class HeapPolicy {
public:
    // Blocks of at least kMappedFrom bytes (a picture of 512 x 512 pixels) get a mapping of their own
    // and go back to the system when freed. Once per process; does nothing where the C library has no
    // such setting.
    static void returnLargeBlocks();
    static constexpr int kMappedFrom = 1 << 20;
};

} // namespace engine::sdl
