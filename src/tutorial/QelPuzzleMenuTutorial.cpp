// Menu tutorial steps: the lifted button, the overlay with its message and the arrows around the button.
#include "src/tutorial/QelPuzzleMenuTutorial.h"

#include "engine/scene/Node.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace QelPuzzleMenuTutorial {

namespace {

// The arrow images lean towards the button from above; these bob and offset factors and angles
// suit their drawing.
constexpr float kRightArrowAngle = 45.0f;
constexpr float kLeftArrowAngle = -45.0f;
const engine::Vec2 kRightArrowBob(-0.4f, -0.3f);
const engine::Vec2 kRightArrowOffset(0.5f, 0.5f);
const engine::Vec2 kLeftArrowBob(0.4f, -0.3f);
const engine::Vec2 kLeftArrowOffset(-0.5f, 0.5f);

}  // namespace

void show(QelPuzzleBaseMenu* menu, QelPuzzleCustomButton* button, int step, const engine::Vec2& boxAt,
          float reach, Arrows arrows) {
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    if (button->getParent() == menu) {
        button->setLocalZOrder(kButtonZ);
    } else {
        game->changeParentTo(button, menu, kButtonZ);
    }
    QelPuzzleTutorialOverlay* overlay = QelPuzzleTutorialOverlay::make();
    if (overlay == nullptr) {
        return;
    }
    overlay->addTransprantLayer(menu);
    menu->addChild(overlay->getOverlayNode(), kOverlayZ);
    overlay->addTutorialContent(step, nullptr);
    overlay->setDisplayPosition(game->getScreenPosition(boxAt));

    const engine::Size area = button->getUserTouchArea();
    const engine::Vec2 centre = button->getPosition();
    const float dx = area.width * button->getScaleX() * reach;
    const float dy = area.height * button->getScaleY() * reach;
    overlay->addArrow(engine::Vec2(centre.x + dx, centre.y + dy), kRightArrowAngle, kRightArrowBob, kRightArrowOffset);
    if (arrows == Arrows::BothTopCorners) {
        overlay->addArrow(engine::Vec2(centre.x - dx, centre.y + dy), kLeftArrowAngle, kLeftArrowBob,
                          kLeftArrowOffset);
    }
}

void remove(QelPuzzleBaseMenu* menu) {
    if (auto* overlay = dynamic_cast<QelPuzzleTutorialOverlay*>(menu->getChildByTag(QelPuzzleTutorialOverlay::kOverlayTag))) {
        overlay->removeTutorial();
    }
}

}  // namespace QelPuzzleMenuTutorial
