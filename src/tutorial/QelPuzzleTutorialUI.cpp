// Tutorial overlay: message layout, OK button, arrows and the dimming layer.
#include "src/tutorial/QelPuzzleTutorialUI.h"

#include <utility>

#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/tutorial/QelPuzzleTutorialLayout.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLayerColor.h"

namespace {

// Draws the tutorial's message box, arrows and dimming. The text and the OK button are children of
// the box sprite and move and scale with it; arrows are children of the overlay itself, while the
// dimming layer hangs under a node the caller names and so has to be hidden and removed
// separately. addTutorialContent must run before the box is measured, because the text decides the
// box's scale. The stored callback decides whether the OK button appears, and tapping the button
// runs it.
constexpr int kTextColour = 0x000000;
constexpr int kOkTextColour = 0xFFFFFF;
constexpr const char* kOkTextKey = "kOK";
// The dimming layer takes fingers over this many times the visible size, centred on it.
constexpr float kTransparentTouchFactor = 2.0f;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

QelPuzzleTutorialUI::QelPuzzleTutorialUI() = default;

QelPuzzleTutorialUI::~QelPuzzleTutorialUI() = default;

// The overlay is autoreleased: the caller has to add it to a tree or retain it before the pool is
// drained.
QelPuzzleTutorialUI* QelPuzzleTutorialUI::create() {
    auto* overlay = new QelPuzzleTutorialUI();
    overlay->autorelease();
    overlay->setTag(kOverlayTag);
    overlay->addUI();
    return overlay;
}

void QelPuzzleTutorialUI::addUI() {
    popupSprite_ = engine::Sprite::create(kPopupImage);
    popupSprite_->setPosition(game().getCenterScreen());
    addChild(popupSprite_);
    const engine::Size box = popupSprite_->getContentSize();

    // The position is in the box's unscaled space, so it stays right whatever scale addText gives
    // the box later. The handler captures this, which holds while the button lives under the
    // overlay.
    okButton_ = QelPuzzleCustomButton::buttonWithImage(
        kButtonImage, "", QelPuzzleTutorialLayout::okButtonPosition(box),
        [this](QelPuzzleCustomButton* button) { return okBtnAction(button); }, TOUCH_POPUP_OBJECT);
    okButton_->addLabel({QelPuzzleLocalisationManager::create()->getLocalizedString(kOkTextKey)}, {kFont},
                        {static_cast<int>(kFontSize)}, {kOkTextColour});
    okButton_->fitLabelToImage(1);
    popupSprite_->addChild(okButton_, kOkButtonZ);
    okButton_->setVisible(false);

    textLabel_ = game().getLabel("", kFont, kFontSize, kTextColour);
    // The wrap width bounds the label that addText measures: a visible width of 1000 wraps lines
    // at 600.
    textLabel_->setMaxLineWidth(QelPuzzleTutorialLayout::kTextLineWidthFraction *
                                engine::Director::getInstance()->getVisibleSize().width);
    popupSprite_->addChild(textLabel_);
}

void QelPuzzleTutorialUI::addTransprantLayer(engine::Node* node) {
    if (node == nullptr) {
        engine::Log::write("QelPuzzleTutorialUI::addTransprantLayer: no node to dim; the tutorial runs undimmed");
        return;
    }
    // Takes an earlier layer out of its parent first, so repeated calls do not stack dimming on
    // dimming.
    if (transparentLayer_) {
        transparentLayer_->removeFromParent();
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    transparentLayer_ =
        QelPuzzleLayerColor::create(engine::Color4B(0, 0, 0, kTransparentLayerOpacity), TOUCH_POPUP_OBJECT);
    transparentLayer_->setIgnoreAnchorPointForPosition(true);
    transparentLayer_->setContentSize(visible);
    // The layer's corner goes to the visible origin so the dimming covers exactly what is seen.
    transparentLayer_->setPosition(node->convertToNodeSpace(director->getVisibleOrigin()));
    // A visible size of 1000 × 600 gives a touch area of 2000 × 1200.
    transparentLayer_->setUserTouchArea(visible * kTransparentTouchFactor);
    node->addChild(transparentLayer_.get(), kTransparentLayerZ);
}

void QelPuzzleTutorialUI::addTutorialContent(int contentIndex, std::function<void()> okCallback) {
    setVisible(true);
    if (transparentLayer_) {
        transparentLayer_->setVisible(true);
    }
    // Hidden first because the previous message may have shown it; addText brings it back if the
    // new callback is set. Arrows are not cleared here, resetUI does that.
    okButton_->setVisible(false);
    contentIndex_ = contentIndex;
    okCallback_ = std::move(okCallback);
    addText();
}

void QelPuzzleTutorialUI::addText() {
    // An empty std::function converts to false, which marks a step that waits for a game action.
    const bool withOk = static_cast<bool>(okCallback_);
    if (withOk) {
        okButton_->setVisible(true);
        okButton_->setUserInteractionEnable(true);
        okButton_->changeBtnToNormalState();
    }
    // The string has to be set before the label is measured for the box scale.
    textLabel_->setString(QelPuzzleLocalisationManager::create()->getTutorialText(contentIndex_));

    const engine::Size box = popupSprite_->getContentSize();
    // With an OK button, a 600 × 130 label in an 800 × 400 image gives 600 ÷ 680 ≈ 0.88 across and
    // 130 ÷ 260 = 0.5 down. The inverse, about 1.13 and 2, cancels this on the text and button, so
    // only the box image is stretched.
    const engine::Vec2 scale = QelPuzzleTutorialLayout::boxScale(textLabel_->getContentSize(), box, withOk);
    const engine::Vec2 inverse = QelPuzzleTutorialLayout::inverseScale(scale);
    popupSprite_->setScale(scale.x, scale.y);
    textLabel_->setScale(inverse.x, inverse.y);
    textLabel_->setPosition(QelPuzzleTutorialLayout::textPosition(box, withOk));
    if (withOk) {
        okButton_->setButtonScale(inverse);
    }
}

bool QelPuzzleTutorialUI::okBtnAction(QelPuzzleCustomButton* button) {
    // The callback usually lays out the next message, replacing itself, and may take the overlay
    // out of the tree.
    const engine::RefPtr<QelPuzzleTutorialUI> keepAlive(this);
    // Runs a copy: the callback may assign okCallback_ through addTutorialContent, which would
    // destroy the function object while it is executing.
    const std::function<void()> callback = okCallback_;
    if (callback) {
        callback();
    }
    // Still valid after the callback, since keepAlive holds the overlay and with it the button.
    button->setUserInteractionEnable(true);
    return true;
}

void QelPuzzleTutorialUI::addArrow(const engine::Vec2& position, float rotation, const engine::Vec2& bob,
                                   const engine::Vec2& offset) {
    engine::Sprite* arrow = engine::Sprite::create(kArrowImage);
    const engine::Size image = arrow->getContentSize();
    const QelPuzzleTutorialLayout::Arrow placement{position, rotation, bob, offset};
    const engine::Vec2 start = QelPuzzleTutorialLayout::arrowStart(placement, image);
    arrow->setPosition(start);
    arrow->setRotation(rotation);
    // Arrows share one tag, by which resetUI finds them.
    addChild(arrow, kArrowZ, kArrowTag);
    const float time = QelPuzzleTutorialLayout::kArrowBobTime;
    // The way back is a MoveTo the exact start, so rounding cannot add up to a drift over many
    // bobs. With a position at y 500, an image 100 high, offset −0.8 and bob 0.6, the arrow runs
    // from 420 to 480 and back in 1.4 seconds.
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(time, QelPuzzleTutorialLayout::arrowBob(placement, image)),
                                 engine::MoveTo::create(time, start))));
}

void QelPuzzleTutorialUI::resetUI() {
    // Removal by tag takes one child per call, and a step may have added an arrow for each piece.
    while (getChildByTag(kArrowTag) != nullptr) {
        removeChildByTag(kArrowTag);
    }
    setVisible(false);
    if (transparentLayer_) {
        transparentLayer_->setVisible(false);
    }
}

void QelPuzzleTutorialUI::removeTutorial() {
    if (transparentLayer_) {
        transparentLayer_->removeFromParent();
        // Dropping the reference makes the null checks in resetUI and addTutorialContent skip the
        // layer from here on.
        transparentLayer_.reset();
    }
    // Last: this may delete the overlay.
    removeFromParent();
}

// Reflects the latest message, as addText sets the scale: an 800 × 400 image at 0.5 both ways
// measures 400 × 200.
engine::Size QelPuzzleTutorialUI::getDisplaySize() {
    const engine::Size box = popupSprite_->getContentSize();
    return {box.width * popupSprite_->getScaleX(), box.height * popupSprite_->getScaleY()};
}

engine::Size QelPuzzleTutorialUI::getOkButtonSize() {
    if (!okButton_->isVisible()) {
        return engine::Size::ZERO;
    }
    // The button's bounding box is in the box sprite's space, so the sprite's scale still has to
    // be applied.
    const engine::Size size = okButton_->getBoundingBox().size;
    return {size.width * popupSprite_->getScaleX(), size.height * popupSprite_->getScaleY()};
}

// Text and OK button follow as children; arrows already placed stay where they are.
void QelPuzzleTutorialUI::setDisplayPosition(const engine::Vec2& centre) {
    popupSprite_->setPosition(centre);
}

// Measures without creating a sprite. The result has to agree with the content size addArrow uses,
// or the box would be kept clear of the wrong area.
engine::Size QelPuzzleTutorialUI::getArrowSize() {
    // A missing image measures 0 × 0.
    return engine::SpriteFrameCache::getInstance().getImageSize(kArrowImage) /
           engine::Director::getInstance()->getContentScaleFactor();
}
