// Popup frame: background fitting, title shrinking, close button and the back-key observer.
#include "src/popups/QelPuzzlePopupBase.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

// The close button sits near the top right corner and is easier to hit than it looks.
const engine::Vec2 kCloseButtonFractions(0.9f, 0.95f);
const engine::Vec2 kCloseButtonTouchFactors(1.2f, 1.2f);
// The floor that ends addTitle's shrinking even when a text cannot be made to fit.
constexpr float kSmallestTitleSize = 1.0f;
// A panel is as wide as the screen but for a thin margin.
constexpr double kPanelWidthShare = 0.98;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

std::string localized(const std::string& key) {
    return QelPuzzleLocalisationManager::create()->getLocalizedString(key);
}

// The title text is a format whose one string argument is a line break.
std::string breakTitleLines(const std::string& text) {
    static const std::string placeholder = "%s";
    std::string lines;
    std::size_t from = 0;
    // For "Hints%sEarned" the mark is found at 5: "Hints" and a line break are added, and the
    // search goes on from 7. The append after the loop brings "Earned", or the whole text when
    // there is no mark.
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
        lines.append(text, from, at - from).push_back('\n');
        from = at + placeholder.size();
    }
    return lines.append(text, from, std::string::npos);
}

}  // namespace

// The observer's lambda holds a bare `this`, so it must be gone before the popup is.
QelPuzzlePopupBase::~QelPuzzlePopupBase() {
    engine::NotificationCenter::getInstance().removeObserver(this, QelPuzzleScene::kBackButtonNotification);
}

void QelPuzzlePopupBase::initBase(enumPopupTypes type) {
    initBase(type, POPUP_ANIM_SCALE);
}

// The order is fixed: the background gives popupSize_ its first value, setScaleBasedOnParent
// settles it, and addUIDetails places children by it. Both calls are virtual, so this has to run
// from the concrete popup's constructor or later; from a base constructor the overrides would not
// be reached.
void QelPuzzlePopupBase::initBase(enumPopupTypes type, enumPopupAnimTypes animType) {
    startFrame(type, animType);
    background_ = engine::Sprite::create(kBackgroundImage);
    popupSize_ = background_->getContentSize();
    addChild(background_, kBackgroundZ);
    setScaleBasedOnParent();
    background_->setPosition(engine::Vec2(getContentSize()) * 0.5f);
    addUIDetails();
    observeBackKey();
}

// No background is made here, so an addUIDetails used with this frame must not touch background_
// or call fitPanel.
void QelPuzzlePopupBase::initBaseWithoutPanel(enumPopupTypes type, enumPopupAnimTypes animType) {
    startFrame(type, animType);
    addUIDetails();
    observeBackKey();
}

void QelPuzzlePopupBase::startFrame(enumPopupTypes type, enumPopupAnimTypes animType) {
    // Popups are made with plain new, and this hands that first reference to the autorelease pool.
    // It must happen once per popup, and whoever wants to keep the popup has to retain it, as
    // adding it to a parent does.
    autorelease();
    popupType_ = type;
    popupAnimType_ = animType;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Fading a popup fades its content.
    setCascadeOpacityEnabled(true);
}

void QelPuzzlePopupBase::observeBackKey() {
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref* object) { backButtonCallback(object); }, QelPuzzleScene::kBackButtonNotification);
}

// Caps the height at kMaxHeightShare of the visible height, then stretches the background to
// popupSize_. The axes scale separately: a 600 × 800 image for a 588 × 480 panel gets 0.98 and
// 0.6. An image without a size is left unscaled, which avoids dividing by zero, and the popup
// still gets its content size.
void QelPuzzlePopupBase::setScaleBasedOnParent() {
    const double visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    if (static_cast<double>(popupSize_.height) > kMaxHeightShare * visibleHeight) {
        popupSize_.height = static_cast<float>(kMaxHeightShare * visibleHeight);
    }
    const engine::Size image = background_->getContentSize();
    if (image.width > 0.0f && image.height > 0.0f) {
        background_->setScale(popupSize_.width / image.width, popupSize_.height / image.height);
    } else {
        engine::Log::format("QelPuzzlePopupBase: %s has no size; the panel is not drawn", kBackgroundImage);
    }
    setContentSize(popupSize_);
    background_->setPosition(engine::Vec2(popupSize_) * 0.5f);
}

// With a visible width of 1000, an image 800 high and a factor of 0.6, the panel becomes 980 ×
// 480, before the height cap.
void QelPuzzlePopupBase::fitPanel(double heightFactor) {
    const double visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    popupSize_ = engine::Size(static_cast<float>(kPanelWidthShare * visibleWidth),
                              static_cast<float>(heightFactor * background_->getContentSize().height));
    // The class name is needed: overrides of setScaleBasedOnParent call fitPanel, so a virtual
    // call here would recurse without end.
    QelPuzzlePopupBase::setScaleBasedOnParent();
}

bool QelPuzzlePopupBase::closeBtnAction(QelPuzzleCustomButton*) {
    return false;
}

// A popup that does not override this ignores the back key.
void QelPuzzlePopupBase::backButtonCallback(engine::Ref*) {}

// Adds a block as if stacked below the others: 500 × 200 with 600 × 50 added becomes 600 × 250.
// Only popupSize_ changes; the background and the content size follow at the next
// setScaleBasedOnParent.
void QelPuzzlePopupBase::addContentSize(const engine::Size& size) {
    popupSize_.width = std::max(size.width, popupSize_.width);
    popupSize_.height += size.height;
}

// Replaces an earlier title. Lines are broken before measuring, so a title on two lines needs less
// shrinking than the same text on one.
void QelPuzzlePopupBase::addTitle(const std::string& text, float fontSize, const engine::Vec2& position) {
    if (titleLabel_ != nullptr) {
        titleLabel_->removeFromParent();
    }
    titleLabel_ = game().getLabel(breakTitleLines(text), kTitleFont, fontSize, kTextColor);
    const double widest = kMaxTitleWidthShare * static_cast<double>(popupSize_.width);
    float size = fontSize;
    // The font size drops by one unit at a time and the label is measured again after each step,
    // from 60 to 59 to 58, until it fits or reaches the floor.
    while (static_cast<double>(titleLabel_->getContentSize().width) > widest && size > kSmallestTitleSize) {
        size -= 1.0f;
        titleLabel_->setFontSize(size);
    }
    addChild(titleLabel_);
    titleLabel_->setPosition(getChildPosition(position));
}

void QelPuzzlePopupBase::changeTitle(const std::string& text) {
    if (titleLabel_ != nullptr) {
        titleLabel_->setString(text);
    }
}

void QelPuzzlePopupBase::addCloseBtn() {
    closeButton_ = QelPuzzleCustomButton::buttonWithImage(
        kCloseImage, "", getChildPosition(kCloseButtonFractions),
        [this](QelPuzzleCustomButton* button) { return closeBtnAction(button); }, TOUCH_POPUP_OBJECT);
    closeButton_->setButtonTouchArea(kCloseButtonTouchFactors);
    addChild(closeButton_);
}

// Fractions run from the panel's lower left corner: (0.5, 0.2) on a 980 × 480 panel is (490, 96).
// The result is worked out from popupSize_ at the time of the call, so children placed earlier do
// not follow a later change of size.
engine::Vec2 QelPuzzlePopupBase::getChildPosition(const engine::Vec2& fractions) const {
    return {fractions.x * popupSize_.width, fractions.y * popupSize_.height};
}

engine::Vec2 QelPuzzlePopupBase::getChildPosition(float fraction) const {
    return getChildPosition(engine::Vec2(fraction, fraction));
}

engine::Sprite* QelPuzzlePopupBase::addImage(const std::string& stem, const engine::Vec2& fractions) {
    engine::Sprite* image = engine::Sprite::create(stem + ".png");
    image->setPosition(getChildPosition(fractions));
    addChild(image);
    return image;
}

engine::Label* QelPuzzlePopupBase::addText(const std::string& key, float fontSize, const engine::Vec2& fractions,
                                          const std::string& font, int rgbHex) {
    engine::Label* text = game().getLabel(localized(key), font, fontSize, rgbHex);
    text->setPosition(getChildPosition(fractions));
    addChild(text);
    return text;
}

QelPuzzleCustomButton* QelPuzzlePopupBase::addButton(const std::string& stem, const engine::Vec2& fractions,
                                                     const std::string& labelKey, int labelSize,
                                                     std::function<bool(QelPuzzleCustomButton*)> action,
                                                     const std::string& labelFont) {
    QelPuzzleCustomButton* button = QelPuzzleCustomButton::buttonWithImage(
        stem + ".png", "", getChildPosition(fractions), std::move(action), TOUCH_POPUP_OBJECT);
    // The lists hold one entry each, for the button's single label, which is the one kButtonLabel
    // picks out in the fitting that follows.
    button->addLabel({localized(labelKey)}, {labelFont}, {labelSize}, {kButtonLabelColor});
    button->fitLabelToImage(kButtonLabel);
    addChild(button);
    return button;
}
