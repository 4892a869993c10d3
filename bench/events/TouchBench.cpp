// A finger going down through 500 node-bound listeners, against the same 500 hit tests in a plain
// loop (the floor: what any dispatcher must at least do).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Types.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kListeners = 500;

bool hits(const Node& node, const Vec2& world) {
    return Rect(Vec2::ZERO, node.getContentSize()).containsPoint(node.convertToNodeSpace(world));
}

// A 20 × 25 grid of buttons nested two deep (rows hold their buttons), as a menu screen would.
class ButtonGrid {
public:
    explicit ButtonGrid(bool withListeners) {
        Director* director = Director::getInstance();
        director->reset();
        director->setFrameSize(Size(640, 1024));
        director->setDesignResolutionSize(640, 1024, ResolutionPolicy::NoBorder);
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        for (int row = 0; row < 25; ++row) {
            Node* rowNode = Node::create();
            rowNode->setPosition(Vec2(0, static_cast<float>(row) * 40.0f));
            scene->addChild(rowNode);
            for (int column = 0; column < kListeners / 25; ++column) {
                Node* button = Node::create();
                button->setContentSize(Size(30, 30));
                button->setPosition(Vec2(static_cast<float>(column) * 32.0f, 0));
                rowNode->addChild(button);
                buttons_.push_back(button);
                if (withListeners) {
                    auto* listener = EventListenerTouchOneByOne::create();
                    listener->onTouchBegan = [button](Touch* touch, Event*) { return hits(*button, touch->getLocation()); };
                    director->getEventDispatcher()->addListener(listener, button);
                }
            }
        }
        director->drawFrame(1.0f / 60.0f);
    }
    ~ButtonGrid() { Director::getInstance()->reset(); }

    const std::vector<Node*>& buttons() const { return buttons_; }

private:
    std::vector<Node*> buttons_;
};

// Between buttons: every listener is asked and none claims.
const Vec2 kMissPoint(31.0f, 1015.0f);

void BM_DispatchBeganThrough500Listeners(benchmark::State& state) {
    Log::setEchoToStderr(false);
    ButtonGrid grid(true);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const Vec2 pixel = Director::getInstance()->worldToFramePixel(kMissPoint);
    for (auto _ : state) {
        dispatcher->dispatchTouch(TouchPhase::Began, 0, pixel);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DispatchBeganThrough500Listeners);

void BM_Floor500HitTestsInAPlainLoop(benchmark::State& state) {
    Log::setEchoToStderr(false);
    ButtonGrid grid(false);
    const Vec2 world = Director::getInstance()->framePixelToWorld(Director::getInstance()->worldToFramePixel(kMissPoint));
    for (auto _ : state) {
        int claimed = 0;
        for (const Node* button : grid.buttons()) {
            claimed += hits(*button, world) ? 1 : 0;
        }
        benchmark::DoNotOptimize(claimed);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_Floor500HitTestsInAPlainLoop);

// The part of a touch-down spent numbering the tree in painting order (so that nodes added since the
// last frame are ranked where they will be drawn).
void BM_DrawOrderRefreshOf500Nodes(benchmark::State& state) {
    Log::setEchoToStderr(false);
    ButtonGrid grid(false);
    for (auto _ : state) {
        Director::getInstance()->updateDrawOrder();
    }
}
BENCHMARK(BM_DrawOrderRefreshOf500Nodes);

// Moves go only to the claimant, so they should cost nearly nothing whatever the listener count.
void BM_DispatchMovedOfAClaimedFinger(benchmark::State& state) {
    Log::setEchoToStderr(false);
    ButtonGrid grid(true);
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    const Node* button = grid.buttons().front();
    const Vec2 pixel = director->worldToFramePixel(button->convertToWorldSpace(Vec2(15, 15)));
    dispatcher->dispatchTouch(TouchPhase::Began, 0, pixel);
    for (auto _ : state) {
        dispatcher->dispatchTouch(TouchPhase::Moved, 0, pixel);
    }
}
BENCHMARK(BM_DispatchMovedOfAClaimedFinger);

}  // namespace
