// Menu tutorial steps: the lifted button, the overlay with its message and the arrows around the button.
#include "src/tutorial/QelPuzzleMenuTutorial.h"

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/tutorial/QelPuzzleTutorialLayout.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/tutorial/QelPuzzleTutorialSteps.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace QelPuzzleMenuTutorial {

// Lifts a menu's button above an overlay, then fills the overlay with a message box and arrows as
// a step table places them. The arrows are worked out before the box, because the box is moved
// clear of them. Nothing is remembered here between calls: remove() finds the overlay again by its
// tag among the menu's children.
void show(engine::Node* menu, QelPuzzleCustomButton* button, int message) {
    if (button->getParent() == menu) {
        button->setLocalZOrder(QelPuzzleTutorialSteps::kMenuButtonZ);
    } else {
        QelPuzzleGameManager::create()->changeParentTo(button, menu, QelPuzzleTutorialSteps::kMenuButtonZ);
    }
    const std::optional<QelPuzzleTutorialSteps::MenuStep> step = QelPuzzleTutorialSteps::menuStep(message);
    if (!step) {
        engine::Log::format("QelPuzzleMenuTutorial: no menu message %d; only the button is lifted", message);
        return;
    }
    QelPuzzleTutorialOverlay* overlay = QelPuzzleTutorialOverlay::make();
    if (overlay == nullptr) {
        return;
    }
    overlay->addTransprantLayer(menu);
    menu->addChild(overlay->getOverlayNode(), QelPuzzleTutorialSteps::kMenuOverlayZ);
    overlay->addTutorialContent(step->message, nullptr);

    // Read after the lift, when the button's position is relative to the menu; with the menu at
    // the origin it can be used together with screen coordinates.
    const std::vector<QelPuzzleTutorialLayout::Arrow> arrows = QelPuzzleTutorialLayout::buttonArrows(
        button->getPosition(), button->getUserTouchArea(), engine::Vec2(button->getScaleX(), button->getScaleY()),
        step->reach, step->bothCorners);
    QelPuzzleGameManager* manager = QelPuzzleGameManager::create();
    // The button's drawn rectangle goes in as a target, so the box is kept off the button as well
    // as off the arrows.
    overlay->setDisplayPosition(QelPuzzleTutorialLayout::boxInSight(
        manager->getScreenPosition(step->boxAt), overlay->getDisplaySize(), arrows, overlay->getArrowSize(),
        manager->getScreenRect(), {QelPuzzleTutorialOverlay::drawnRect(button)}));
    for (const QelPuzzleTutorialLayout::Arrow& arrow : arrows) {
        overlay->addArrow(arrow.position, arrow.rotation, arrow.bob, arrow.offset);
    }
}

void remove(engine::Node* menu) {
    // A child of another type under that tag gives nullptr and is left alone.
    if (auto* overlay =
            dynamic_cast<QelPuzzleTutorialOverlay*>(menu->getChildByTag(QelPuzzleTutorialOverlay::kOverlayTag))) {
        overlay->removeTutorial();
    }
}

}  // namespace QelPuzzleMenuTutorial
