#include "engine/sdl/TargetAttachment.h"

#include <cstring>

namespace engine::sdl {

// The browser's GL has no entry points to look up without a build option, and its textures are the
// browser's to keep.
#ifndef __EMSCRIPTEN__
namespace {

// glFramebufferTexture2D, the same entry point in OpenGL ES 2 and desktop GL (ARB or EXT).
using AttachTexture = void(SDLCALL*)(unsigned target, unsigned attachment, unsigned textureTarget,
                                     unsigned texture, int level);
constexpr unsigned kFramebuffer = 0x8D40, kColourAttachment = 0x8CE0, kTexture2D = 0x0DE1;

bool drawsThroughGlFramebuffers(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           (std::strcmp(info.name, "opengles2") == 0 || std::strcmp(info.name, "opengl") == 0);
}

AttachTexture attachTexture() {
    void* found = SDL_GL_GetProcAddress("glFramebufferTexture2D");
    if (!found)
        found = SDL_GL_GetProcAddress("glFramebufferTexture2DEXT");
    return reinterpret_cast<AttachTexture>(found);
}

} // namespace

void TargetAttachment::release(SDL_Renderer* renderer) {
    if (!renderer || !SDL_GetRenderTarget(renderer) || !drawsThroughGlFramebuffers(renderer))
        return;
    static const AttachTexture attach = attachTexture();
    if (!attach)
        return;
    SDL_RenderFlush(renderer); // what is queued for the target is drawn while it is still attached
    attach(kFramebuffer, kColourAttachment, kTexture2D, 0, 0);
}
#else
void TargetAttachment::release(SDL_Renderer*) {}
#endif

} // namespace engine::sdl
