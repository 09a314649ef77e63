/*
 * Draws tinted, textured quads through one shader program, batching vertices and indices in shared
 * scratch vectors that draw() sends to GL. Pictures are uploaded the first time a quad needs them
 * and belong to the renderer whose id they carry. The top of the target stack decides which
 * framebuffer, view size and clip stack are current, so starting or ending a target has to switch
 * all three together. Each beginTarget that returns true needs an endTarget, which reads the
 * result back and restores the level below.
 */
#include "engine/gles/GlesRenderer.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine::gles {

namespace {

// Maps view pixels to clip space: in a view 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5. y
// is not flipped, so it runs upward as in GL.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 colour;
uniform vec2 viewSize;
varying vec2 vTexel;
varying vec4 vColour;
void main() {
    gl_Position = vec4(position / viewSize * 2.0 - 1.0, 0.0, 1.0);
    vTexel = texel;
    vColour = colour;
}
)";

// GLES2 fragment shaders have no default float precision, so it must be declared. The vertex
// colour multiplies the sample, which lets a white texel yield the plain colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vTexel;
varying vec4 vColour;
void main() {
    gl_FragColor = texture2D(picture, vTexel) * vColour;
}
)";

// Fixed slots shared by buildProgram, which binds the names to them, and draw, which fills them.
enum Attribute : GLuint { kPosition = 0, kTexel = 1, kColour = 2 };

// A quad's index count must fit GL_UNSIGNED_SHORT indices.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;

// Ids of the renderers that still exist. A texture may outlive its renderer, so its upload looks
// up an id here instead of following a pointer that could dangle.
std::unordered_set<std::uint64_t>& liveRenderers() {
    static std::unordered_set<std::uint64_t> ids;
    return ids;
}

// A value outside the listed factors falls through to GL_ONE.
GLenum factor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

// Returns 0 on failure, after logging the reason and deleting the shader object.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        engine::log("gles renderer: a shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new texture bound. Null pixels only reserve storage with undefined contents, which is
// why beginTarget clears after attaching it.
GLuint newTexture(int width, int height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Pictures of any size, as GLES2 allows them only without repeat and mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // RGBA rows are always a multiple of 4 bytes, so this alignment means rows without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

} // namespace

// A texture's upload, freed with it while its renderer (and so its context) still exists.
struct GlesRenderer::Upload : Texture::Upload {
    explicit Upload(std::uint64_t owner) : Texture::Upload(owner) {}
    ~Upload() override {
        // Once the owner is gone its context may be too, and the name could then mean nothing or
        // belong to something else.
        if (name != 0 && liveRenderers().count(ownerId))
            glDeleteTextures(1, &name);
    }
    GLuint name = 0;
};

GlesRenderer::GlesRenderer(int width, int height)
    : id_(Texture::Upload::newOwnerId()), width_(width), height_(height) {
    // The id must be registered before any upload is made, or that upload would never delete its
    // texture.
    liveRenderers().insert(id_);
    buildProgram();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = newTexture(1, 1, white);
}

GlesRenderer::~GlesRenderer() {
    // From here on, uploads that are still held by textures no longer touch GL when they are
    // freed.
    liveRenderers().erase(id_);
    // Only targets begun but not ended are left here.
    for (Target& target : targets_) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.colour);
    }
    glDeleteTextures(1, &white_);
    if (program_ != 0)
        glDeleteProgram(program_);
}

void GlesRenderer::buildProgram() {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        // GL ignores a delete of name 0, so the one that failed needs no check.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect at link time, so these calls must come before glLinkProgram.
    glBindAttribLocation(program, kPosition, "position");
    glBindAttribLocation(program, kTexel, "texel");
    glBindAttribLocation(program, kColour, "colour");
    glLinkProgram(program);
    // The program keeps attached shaders alive; this only marks them to go when it does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        engine::log("gles renderer: the shaders do not link: %s", info);
        glDeleteProgram(program);
        return;
    }
    // Set only after a successful link, so program_ stays 0 on every failure and draw and
    // beginTarget refuse to work.
    program_ = program;
    viewSizeUniform_ = glGetUniformLocation(program_, "viewSize");
}

void GlesRenderer::setView(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
    glViewport(0, 0, width, height);
    if (program_ != 0) {
        // glUniform2f writes to the program in use, so it has to be selected first.
        glUseProgram(program_);
        glUniform2f(viewSizeUniform_, static_cast<float>(width), static_cast<float>(height));
    }
}

void GlesRenderer::beginFrame() {
    // While a target is open, a frame start must not rebind the surface or clear what is being
    // drawn.
    if (!targets_.empty())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    setView(width_, height_);
    // glClear respects the scissor, so leftover clips are dropped and the test disabled before
    // clearing the whole surface.
    frameClips_.clear();
    applyClip();
    glClearColor(clearColor_.r / 255.0f, clearColor_.g / 255.0f, clearColor_.b / 255.0f, clearColor_.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The host swaps the surface's buffers after the frame entry returns.
void GlesRenderer::endFrame() {}

// The reference points into targets_ while a target is open, so don't keep it across beginTarget
// or endTarget.
std::vector<Rect>& GlesRenderer::clips() {
    return targets_.empty() ? frameClips_ : targets_.back().clips;
}

// Stores the intersection with the enclosing clip, so the top entry alone is the full clip. With
// an outer range of 0 to 100, a push of 80 to 150 keeps 80 to 100; a push of 120 to 150 gives
// width 0, not -20, and nothing shows.
void GlesRenderer::pushClip(Rect worldRect) {
    std::vector<Rect>& stack = clips();
    Rect clip = worldRect;
    if (!stack.empty()) {
        const Rect& outer = stack.back();
        const float x0 = std::max(clip.getMinX(), outer.getMinX());
        const float y0 = std::max(clip.getMinY(), outer.getMinY());
        const float x1 = std::min(clip.getMaxX(), outer.getMaxX());
        const float y1 = std::min(clip.getMaxY(), outer.getMaxY());
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    stack.push_back(clip);
    applyClip();
}

void GlesRenderer::popClip() {
    std::vector<Rect>& stack = clips();
    if (!stack.empty())
        stack.pop_back();
    // Brings back the outer clip, or turns the scissor off if none is left.
    applyClip();
}

void GlesRenderer::applyClip() {
    const std::vector<Rect>& stack = clips();
    if (stack.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = stack.back();
    // Edges are rounded rather than sizes, so neighbouring clips meet without a gap: 0.4 to 10.6
    // becomes 0 to 11, whereas rounding the width of 10.2 would give 10.
    const auto x0 = static_cast<GLint>(std::lround(r.getMinX()));
    const auto y0 = static_cast<GLint>(std::lround(r.getMinY()));
    const auto x1 = static_cast<GLint>(std::lround(r.getMaxX()));
    const auto y1 = static_cast<GLint>(std::lround(r.getMaxY()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GlesRenderer::fillRect(const AffineTransform& world, Size size, Color4B color) {
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    vertices_.clear();
    indices_ = {0, 1, 2, 0, 2, 3};
    for (const Vec2& corner : corners) {
        const Vec2 p = world.apply(corner);
        // Texel 0.5, 0.5 is the middle of the 1 x 1 white texture, so the result is the colour
        // itself.
        vertices_.push_back({p.x, p.y, 0.5f, 0.5f, color.r, color.g, color.b, color.a});
    }
    draw(white_, BlendFunc::normal());
}

// Gives this renderer's GL name for the texture, uploading on first use. Returns 0 when there is
// neither an own upload nor pixels to make one from; drawQuads then skips the draw.
GLuint GlesRenderer::textureName(Texture& texture) {
    Texture::Upload* existing = texture.upload();
    if (existing && existing->ownerId == id_)
        return static_cast<Upload*>(existing)->name;
    if (!texture.hasPixels())
        return 0;
    auto upload = std::make_unique<Upload>(id_);
    const Image& image = texture.image();
    upload->name = newTexture(image.width, image.height, image.pixels.data());
    // Copied out first because the move below leaves upload null.
    const GLuint name = upload->name;
    texture.setUpload(std::move(upload)); // frees another renderer's upload
    // The upload holds the pixels now; a picture from a file can read them again if needed.
    texture.releasePixels();
    return name;
}

void GlesRenderer::drawQuads(Texture& texture, const TexturedQuad* quads, std::size_t count, BlendFunc blend) {
    const GLuint name = textureName(texture);
    if (name == 0)
        return;
    // Corners carry texels in pixels while GL samples from 0 to 1: in a picture 64 wide, 32
    // becomes 0.5. The minimum of 1 prevents division by zero.
    const float invW = 1.0f / static_cast<float>(std::max(1, texture.pixelsWide()));
    const float invH = 1.0f / static_cast<float>(std::max(1, texture.pixelsHigh()));
    // 20000 quads go out as 16384 and then 3616. Indices restart at 0 in each batch, and the
    // highest possible, 16383 * 4 + 3 = 65535, still fits a GLushort.
    for (std::size_t first = 0; first < count; first += kQuadsPerDraw) {
        const std::size_t n = std::min(kQuadsPerDraw, count - first);
        vertices_.clear();
        indices_.clear();
        for (std::size_t q = 0; q < n; ++q) {
            const TexturedQuad& quad = quads[first + q];
            const auto base = static_cast<GLushort>(q * 4);
            for (const TexturedQuad::Corner& c : quad.corners)
                vertices_.push_back({c.position.x, c.position.y, c.texel.x * invW, c.texel.y * invH, quad.color.r,
                                     quad.color.g, quad.color.b, quad.color.a});
            // Two triangles share the diagonal from corner 0 to corner 2; the second quad gets 4,
            // 5, 6, 4, 6, 7.
            for (GLushort i : {0, 1, 2, 0, 2, 3})
                indices_.push_back(static_cast<GLushort>(base + i));
        }
        draw(name, blend);
    }
}

void GlesRenderer::draw(GLuint texture, BlendFunc blend) {
    if (program_ == 0 || vertices_.empty())
        return;
    glUseProgram(program_);
    // With no buffer bound, GL reads the pointers below as addresses in our vectors, which must
    // stay unchanged until glDrawElements returns.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    // Coverage adds up in alpha as a surface expects it (an opaque window stays opaque); the lighten
    // blend changes colour only.
    const bool lighten = blend.src == BlendFactor::DstColor;
    // Drawing alpha 0.5 over an opaque pixel gives 0.5 + 1 * (1 - 0.5) = 1.
    glBlendFuncSeparate(factor(blend.src), factor(blend.dst), lighten ? GL_ZERO : GL_ONE,
                        lighten ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexel);
    glEnableVertexAttribArray(kColour);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, &vertices_[0].x);
    glVertexAttribPointer(kTexel, 2, GL_FLOAT, GL_FALSE, stride, &vertices_[0].u);
    // GL_TRUE scales the bytes so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &vertices_[0].r);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
}

// Redirects drawing into the texture until endTarget. Only a raw pointer is kept, so the texture
// must live until then. On false nothing was pushed and the previous framebuffer is bound again,
// so endTarget must not be called for it.
bool GlesRenderer::beginTarget(Texture& target) {
    if (program_ == 0)
        return false;
    Target t{&target, 0, 0, {}};
    t.colour = newTexture(target.pixelsWide(), target.pixelsHigh(), nullptr);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::log("gles renderer: cannot draw into a %d x %d texture", target.pixelsWide(), target.pixelsHigh());
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.colour);
        glBindFramebuffer(GL_FRAMEBUFFER, targets_.empty() ? 0 : targets_.back().framebuffer);
        return false;
    }
    targets_.push_back(t);
    setView(target.pixelsWide(), target.pixelsHigh());
    // The new level starts without clips, which switches off the outer scissor so that the clear
    // reaches every pixel.
    applyClip();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void GlesRenderer::endTarget() {
    if (targets_.empty())
        return;
    // Copied because pop_back destroys the entry. Popping leaves the GL binding alone, so the read
    // below still comes from this target.
    Target t = targets_.back();
    targets_.pop_back();
    Image image(t.texture->pixelsWide(), t.texture->pixelsHigh());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run from the bottom, a picture's from the top.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.row(y), image.row(y) + image.pitch(), image.row(image.height - 1 - y));
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.colour);
    t.texture->replaceImage(std::move(image));
    // Framebuffer, view size and clip all return to the enclosing level, so nested targets can
    // resume where they stopped.
    if (targets_.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        setView(width_, height_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, targets_.back().framebuffer);
        setView(targets_.back().texture->pixelsWide(), targets_.back().texture->pixelsHigh());
    }
    applyClip();
}

} // namespace engine::gles
