#pragma once

#include "engine/Image.h"
#include "engine/Layer.h"

#include <string>

class MyPlanet;

// The backdrop of every screen: the space picture, one fixed planet and five planets that drift
// slowly across the window, each replaced by a newcomer from an edge once it has left.
class BackgroundLayer : public engine::Layer {
public:
    static engine::Ptr<BackgroundLayer> create();
    // Seen through a uniform veil of the mix's colour and opacity, as if one were drawn over the
    // whole layer: the veil is baked into the pictures once, which saves blending a window of it
    // every frame.
    static engine::Ptr<BackgroundLayer> create(engine::ColorMix veil);

    // The full-window picture alone; it is drawn for landscape and turned for portrait.
    static void AddBackground(engine::Node* parent, const std::string& imageName, engine::ColorMix veil = {});
    void AddPlanet(bool fromEdge);
    void animCallback(engine::Node* planet);

    static constexpr int kDriftingPlanets = 5;

private:
    void init();
    static engine::PixelCut ShownPart(int pictureWidth, int pictureHeight);
    engine::ColorMix veil_;
};
