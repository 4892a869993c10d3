// The demo scene: a gradient backdrop, plain and rotated sprites, labels and a clipped strip.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace enginedemo {

// Tapping the sprite named "spinner" starts or stops its turning and counts the taps in the label
// named "taps" ("taps N"). The strip named "clip" shows only the middle of the row of tiles it holds.
class EngineDemoScene : public engine::Scene {
public:
    static EngineDemoScene* create();

private:
    EngineDemoScene() = default;
    void build();
    void addTouchHandling();

    engine::Sprite* spinner_ = nullptr;
    engine::Label* tapsLabel_ = nullptr;
    int taps_ = 0;
    bool spinning_ = true;
};

}  // namespace enginedemo
