#include "RenderHarness.h"

#include "engine/Director.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/SdlBackend.h"

#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <set>

namespace testsupport {
namespace {

// GL drivers are loaded with the window and unloaded with it; what they leak then has no module name
// left for the leak checker's suppressions. Keeping every loaded library mapped avoids that.
void pinLoadedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> seen;
    std::string line;
    while (std::getline(maps, line)) {
        auto slash = line.find('/');
        if (slash == std::string::npos || line.find(".so", slash) == std::string::npos)
            continue;
        std::string path = line.substr(slash);
        if (seen.insert(path).second)
            dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

} // namespace

void RenderHarness::useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

RenderHarness::RenderHarness(int width, int height, const char* renderDriver) {
    useHeadlessDrivers();
    engine::sdl::SdlBackend::install(); // pixels need the backend that has them
    // Over SDL_RENDER_DRIVER in the environment (the test script sets it for the whole suite): a
    // test that asks for a renderer must get that one, or its cases for the other one never run.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, renderDriver, SDL_HINT_OVERRIDE);
    engine::sdl::SdlWindow::Options o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.resizable = false;
    window_ = engine::sdl::SdlWindow::create(o, &error_);
    if (!window_)
        return;
    if (std::string(renderDriver) != window_->rendererName()) {
        error_ = std::string("renderer ") + renderDriver + " is not available here";
        window_.reset();
        return;
    }
    pinLoadedLibraries();
    renderer_ = std::make_unique<engine::sdl::SdlRenderer>(window_->renderer());
    renderer_->setViewSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    renderer_->setPresentEnabled(false);
    engine::Director::instance().setWinSize(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    engine::Director::instance().setRenderer(renderer_.get());
}

RenderHarness::~RenderHarness() {
    if (engine::Director::instance().getRenderer() == renderer_.get())
        engine::Director::instance().setRenderer(nullptr);
    renderer_.reset();
    window_.reset();
}

std::string RenderHarness::rendererName() const {
    return window_ ? window_->rendererName() : "";
}

void RenderHarness::drawScene() {
    engine::Director::instance().setRenderer(renderer_.get());
    engine::Director::instance().drawScene();
    frame_ = renderer_->capture();
}

void RenderHarness::draw(engine::Node* root) {
    renderer_->beginFrame();
    if (root)
        root->visit(*renderer_, engine::AffineTransform::identity());
    renderer_->endFrame();
    frame_ = renderer_->capture();
}

engine::Color4B RenderHarness::pixel(int x, int y) const {
    if (!frame_ || x < 0 || y < 0 || x >= frame_->w || y >= frame_->h)
        return engine::Color4B(0, 0, 0, 0);
    int row = frame_->h - 1 - y;
    const auto* p = static_cast<const uint8_t*>(frame_->pixels) + row * frame_->pitch + x * 4;
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

bool RenderHarness::save(const std::string& pngPath) const {
    return engine::sdl::ImageLoader::savePng(frame_.get(), pngPath, nullptr);
}

} // namespace testsupport
