#include "WidgetFixture.h"

#include "widgets/BackgroundLayer.h"
#include "widgets/MyPlanet.h"

#include <cmath>
#include <cstdlib>

namespace {

class BackgroundLayerTest : public WidgetFixture {
protected:
    std::vector<MyPlanet*> planets(engine::Node* layer) const {
        std::vector<MyPlanet*> out;
        for (const auto& child : layer->getChildren()) {
            if (auto* p = dynamic_cast<MyPlanet*>(child.get())) {
                out.push_back(p);
            }
        }
        return out;
    }
};

TEST_F(BackgroundLayerTest, FivePlanetsDriftMostlySidewaysAndAreReplacedWhenTheyLeave) {
    useScreen(720, 1280, 4.7f);
    srand48(7);
    engine::Ptr<BackgroundLayer> layer = BackgroundLayer::create();
    root->addChild(layer);
    ASSERT_EQ(planets(layer).size(), 5u);

    for (int minute = 0; minute < 10; ++minute) {
        harness->advance(60, 0.25f);
        std::vector<MyPlanet*> now = planets(layer);
        ASSERT_EQ(now.size(), 5u);
        for (MyPlanet* p : now) {
            EXPECT_GE(std::fabs(std::trunc(p->dx)), std::fabs(std::trunc(p->dy)));
            EXPECT_NEAR(std::hypot(p->dx, p->dy), 50 * MyScale, 1e-3);
            EXPECT_GE(p->stepTime, 1.4f);
            EXPECT_LT(p->stepTime, 2.6f);
            EXPECT_GE(p->sizeFactor, 1.0f);
            EXPECT_LT(p->sizeFactor, 1.8f);
        }
    }
    // At 50 units per 1.4 to 2.6 s every planet crosses the window within ten minutes, so by now all
    // of them are newcomers that entered from an edge.
    for (MyPlanet* p : planets(layer)) {
        bool onAnEdge = p->startPoint.x <= 0 || p->startPoint.x >= Width || p->startPoint.y <= 0 ||
                        p->startPoint.y >= Height;
        EXPECT_TRUE(onAnEdge) << p->startPoint.x << "," << p->startPoint.y;
    }
}

// The picture is wider than high; on a portrait screen it comes turned in its texture, drawn unturned,
// and it is held at the size it covers the window at, drawn unscaled, with only what the window shows
// kept: the window's size, a pixel more where the whole picture would sit across pixel edges.
TEST_F(BackgroundLayerTest, ThePictureCoversTheWindowAndIsTurnedForPortrait) {
    for (engine::Size screen : {engine::Size(1280, 720), engine::Size(720, 1280), engine::Size(801, 1283)}) {
        useScreen(screen.width, screen.height, 4.7f);
        engine::Ptr<engine::Layer> parent = engine::Layer::create();
        BackgroundLayer::AddBackground(parent, "background.jpg");
        ASSERT_EQ(parent->getChildrenCount(), 1u);
        engine::Node* picture = parent->getChildren().front();
        EXPECT_FLOAT_EQ(picture->getRotation(), 0);
        EXPECT_FLOAT_EQ(picture->getScale(), 1);
        const engine::Size texture = picture->getContentSize();
        EXPECT_EQ(texture.height > texture.width, screen.height > screen.width);
        EXPECT_GE(texture.width - screen.width, 0);
        EXPECT_LE(texture.width - screen.width, 1);
        EXPECT_GE(texture.height - screen.height, 0);
        EXPECT_LE(texture.height - screen.height, 1);
        engine::Rect box = picture->boundingBox();
        EXPECT_LE(box.getMinX(), 0.01f);
        EXPECT_LE(box.getMinY(), 0.01f);
        EXPECT_GE(box.getMaxX(), screen.width - 0.01f);
        EXPECT_GE(box.getMaxY(), screen.height - 0.01f);
    }
}

} // namespace
