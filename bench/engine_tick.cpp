#include "engine/Director.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A scene of `count` nodes in groups of 20 under 100 parents, each running an endless move.
Ptr<Scene> buildScene(int count) {
    Ptr<Scene> scene = Scene::create();
    Ptr<Node> group;
    for (int i = 0; i < count; ++i) {
        if (i % 20 == 0) {
            group = Node::create();
            scene->addChild(group);
        }
        Ptr<Node> node = Node::create();
        node->setContentSize(Size(10, 10));
        group->addChild(node, i % 3);
        Ptr<ActionInterval> there = MoveBy::create(0.5f + static_cast<float>(i % 7) * 0.1f, Vec2(30, 10));
        node->runAction(RepeatForever::create(Sequence::create({there, there->reverseInterval()})));
    }
    return scene;
}

void BM_TickTwoThousandActions(benchmark::State& state) {
    Director::reset();
    Director& director = Director::instance();
    director.runWithScene(buildScene(static_cast<int>(state.range(0))));
    director.tick(0);
    for (auto _ : state) {
        director.tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::reset();
}
BENCHMARK(BM_TickTwoThousandActions)->Arg(2000);

// Building a scene whose nodes all run an action, and tearing it down again: linear in the nodes (the
// time per node, items_per_second, stays the same from 1k to 16k).
void BM_BuildAndTearDown(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Director::reset();
        Director::instance().runWithScene(buildScene(nodes));
        Director::instance().tick(0);
    }
    Director::reset();
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_BuildAndTearDown)->RangeMultiplier(2)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
