// The hints-earned popup's content, its reward panel and its share button.
#include "src/popups/QelPuzzleHintsEarnedPopup.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleLabelFit.h"

namespace {

// Lays out the earned-hints message, an invite button and a gradient reward panel, and opens the
// share sheet on request. The constructor's initBase sizes the background and then runs
// addUIDetails, which ends with addRewardPanel. That order matters, because the reward panel
// copies the background's scale and each child placed in it divides that scale out again.
const engine::Size kPanelSize(550.0f, 136.0f);
const engine::Color4B kPanelStart(229, 211, 121, 255);
const engine::Color4B kPanelEnd(255, 237, 147, 255);
const engine::Vec2 kPanelVector(1.5f, 0.0f);
constexpr int kPanelTextColor = 0x5A2902;
constexpr int kFirstTextColor = 0x212121;
// The panel's texts start at this share of its width and keep clear of its right edge.
constexpr float kPanelTextStart = 0.22f;
constexpr float kPanelTextEnd = 0.96f;

}  // namespace

float QelPuzzleHintsEarnedPopup::panelContentScale(float width, float height) {
    return width > 0.0f && height / width > kTallAspect ? kTallScale : 1.0f;
}

QelPuzzleHintsEarnedPopup::QelPuzzleHintsEarnedPopup() : QelPuzzlePanelPopup(kPanelHeightFactor) {
    initBase(POPUP_HINTS_EARNED);
}

void QelPuzzleHintsEarnedPopup::addUIDetails() {
    addTitleAndCloseBtn(60.0f, engine::Vec2(0.5f, 0.83f));
    addImage("Popup/Hints_Earned_Bulb_Big", engine::Vec2(0.5f, 0.615f));
    addFittedText("kHintsEarnedText_1", 27.0f, engine::Vec2(0.5f, 0.44f), kFirstTextColor);
    addButton("Popup/Hints_Earned_Button", engine::Vec2(0.5f, 0.33f), "kInviteMore", 33,
              [this](QelPuzzleCustomButton* button) { return inviteMoreBtnAction(button); });
    addRewardPanel();
}

void QelPuzzleHintsEarnedPopup::addRewardPanel() {
    rewardPanel_ = engine::LayerGradient::create(kPanelStart, kPanelEnd, kPanelVector);
    // The position below is meant for the panel's centre, so the anchor point has to count.
    rewardPanel_->setIgnoreAnchorPointForPosition(false);
    rewardPanel_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    rewardPanel_->setContentSize(kPanelSize);
    rewardPanel_->setPosition(getChildPosition(engine::Vec2(0.5f, 0.18f)));
    // The panel stretches with the popup's background; its content keeps its own size on screen.
    const float backgroundX = background_->getScaleX();
    const float backgroundY = background_->getScaleY();
    rewardPanel_->setScale(backgroundX, backgroundY);
    addChild(rewardPanel_);

    // The choice of scale follows the screen's shape, not the popup's, whose height also depends
    // on its background image.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float onScreen = panelContentScale(visible.width, visible.height);
    const auto place = [&](engine::Node* child, float x, float y) {
        // Positions are in the panel's unscaled units, so they spread with it, while the scale is
        // cancelled per axis: under a background scale of 2 a child gets 0.5 and shows at its own
        // size, or 0.41 on a tall screen.
        child->setPosition(kPanelSize.width * x, kPanelSize.height * y);
        child->setScale(onScreen / backgroundX, onScreen / backgroundY);
        rewardPanel_->addChild(child);
    };
    place(engine::Sprite::create("Popup/Hints_Earned_Bulb_Small.png"), 0.11f, 0.5f);

    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    QelPuzzleLocalisationManager* texts = QelPuzzleLocalisationManager::create();
    // The room between the two shares: 0.74 of 550, or 407 units.
    const float textWidth = (kPanelTextEnd - kPanelTextStart) * kPanelSize.width;
    const auto addPanelText = [&](const char* key, const char* font, float size, float y) {
        engine::Label* text = game->getLabel(texts->getLocalizedString(key), font, size, kPanelTextColor);
        // Anchored at its left edge, each text starts at the same x whatever its length and grows
        // to the right.
        text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        text->setHorizontalAlignment(engine::TextHAlignment::Left);
        place(text, kPanelTextStart, y);
        QelPuzzleLabelFit::shrinkToWidth(text, textWidth);
    };
    addPanelText("kHintsEarnedText_2", "Roboto-Bold.ttf", 31.0f, 0.75f);
    addPanelText("kHintsEarnedText_3", "Roboto-Regular.ttf", 21.0f, 0.35f);
}

bool QelPuzzleHintsEarnedPopup::inviteMoreBtnAction(QelPuzzleCustomButton*) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleSocialManager::create()->nativeShare();
    return true;
}
