#pragma once

#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <GLES2/gl2.h>
#include <cstdint>
#include <vector>

namespace engine::gles {

// engine::Renderer over an OpenGL ES 2 context that its host made current on the calling thread (a
// phone's view owns its surface and context). The view is the surface in pixels, y up as in GL.
// Textures are uploaded on first draw; render targets draw into a framebuffer object and read the
// result back into the texture's pixels. Make it with the context current; destroy it before the
// context goes, or after a lost context (it then forgets names that no longer exist).
class GlesRenderer : public Renderer {
public:
    GlesRenderer(int width, int height);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // False when the shaders would not build (the reason is logged); such a renderer draws nothing.
    bool isReady() const { return program_ != 0; }
    void setClearColor(Color4B color) { clearColor_ = color; }

    void beginFrame() override;
    void endFrame() override;
    void fillRect(const AffineTransform& world, Size size, Color4B color) override;
    void pushClip(Rect worldRect) override;
    void popClip() override;
    void drawQuads(Texture& texture, const TexturedQuad* quads, std::size_t count, BlendFunc blend) override;
    bool beginTarget(Texture& target) override;
    void endTarget() override;

private:
    struct Upload;
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Target {
        Texture* texture;
        GLuint framebuffer;
        GLuint colour;
        std::vector<Rect> clips;
    };

    void buildProgram();
    GLuint textureName(Texture& texture);
    void draw(GLuint texture, BlendFunc blend);
    void setView(int width, int height);
    void applyClip();
    std::vector<Rect>& clips();

    std::uint64_t id_;
    int width_, height_;
    int viewWidth_ = 0, viewHeight_ = 0;
    GLuint program_ = 0;
    GLint viewSizeUniform_ = -1;
    GLuint white_ = 0;
    Color4B clearColor_{0, 0, 0, 255};
    std::vector<Rect> frameClips_;
    std::vector<Target> targets_;
    std::vector<Vertex> vertices_;
    std::vector<GLushort> indices_;
};

} // namespace engine::gles
