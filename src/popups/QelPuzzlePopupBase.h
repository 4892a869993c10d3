// The frame every popup is built on: panel background fitted to the screen, title, close button, back key.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/base/QelPuzzlePopupTypes.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}  // namespace engine

class QelPuzzleCustomButton;

// A popup class calls initBase from its constructor; the popup manager makes popups with plain new
// and initBase puts them in the autorelease pool. The popup's content size is its panel size, its
// anchor the centre; children are placed at fractions of the panel (getChildPosition). While it
// exists the popup observes the back-key notification with backButtonCallback. Main thread only.
class QelPuzzlePopupBase : public engine::Node {
public:
    static constexpr const char* kBackgroundImage = "Popup/Popup_BG.png";
    static constexpr const char* kCloseImage = "Popup/Popup_Close_Button.png";
    static constexpr const char* kTitleFont = "Roboto-Thin.ttf";
    static constexpr const char* kTextFont = "Roboto-Light.ttf";
    static constexpr int kTextColor = 0x000000;
    static constexpr int kButtonLabelColor = 0xFFFFFF;
    // A popup button's one label.
    static constexpr int kButtonLabel = 1;
    static constexpr int kBackgroundZ = -5;
    // A panel never takes more of the visible height than this.
    static constexpr double kMaxHeightShare = 0.95;
    // A title never takes more of the panel width than this.
    static constexpr double kMaxTitleWidthShare = 0.8;

    ~QelPuzzlePopupBase() override;

    // Called by the popup manager once the appear animation has ended.
    virtual void handleAppearAnimationCompleted() {}
    // Caps the panel at kMaxHeightShare of the visible height and stretches the background over it.
    // Popup classes set their own panel size first and then call this.
    virtual void setScaleBasedOnParent();
    // The close button's action; the base does nothing and keeps the pressed look.
    virtual bool closeBtnAction(QelPuzzleCustomButton* button);
    // Builds the popup's content; called by initBase once the panel has its size.
    virtual void addUIDetails() = 0;
    // The back key while this popup is up; the base ignores it.
    virtual void backButtonCallback(engine::Ref* object);
    virtual enumPopupTypes getPopupType() { return popupType_; }
    virtual enumPopupAnimTypes getPopupAnimType() { return popupAnimType_; }

    // Panel width grows to `size.width` if that is wider; its height grows by `size.height`.
    void addContentSize(const engine::Size& size);
    // Every "%s" in `text` starts a new line. The label is made at `fontSize` and then one point
    // smaller at a time until it fits kMaxTitleWidthShare of the panel width (1 point at the least).
    // `position` is in fractions of the panel.
    void addTitle(const std::string& text, float fontSize, const engine::Vec2& position);
    // Nothing happens before addTitle.
    void changeTitle(const std::string& text);
    // Near the top right corner; its action is closeBtnAction.
    void addCloseBtn();
    // (fractions.x × panel width, fractions.y × panel height).
    engine::Vec2 getChildPosition(const engine::Vec2& fractions) const;
    engine::Vec2 getChildPosition(float fraction) const;

    const engine::Size& getPopupSize() const { return popupSize_; }
    engine::Label* getTitleLabel() const { return titleLabel_; }
    engine::Sprite* getBackground() const { return background_; }
    QelPuzzleCustomButton* getCloseButton() const { return closeButton_; }

protected:
    QelPuzzlePopupBase() = default;

    void initBase(enumPopupTypes type);
    // Background, setScaleBasedOnParent(), addUIDetails(), then the back-key observer.
    void initBase(enumPopupTypes type, enumPopupAnimTypes animType);
    // For a popup drawn by its content alone: no background, and the popup has no size of its own
    // (its children are placed around its centre). addUIDetails(), then the back-key observer.
    void initBaseWithoutPanel(enumPopupTypes type, enumPopupAnimTypes animType);
    // The popup's panel size as the catalogue gives it: (0.98 × visible width, `heightFactor` ×
    // the background image's height), then the base's fitting.
    void fitPanel(double heightFactor);

    // The building blocks of popup content, each added to the popup at fractions of the panel.
    // An image by stem ("Popup/Popup_Emoji_cry"; ".png" is appended).
    engine::Sprite* addImage(const std::string& stem, const engine::Vec2& fractions);
    // A centred label of the localised text of `key`, black Roboto-Light unless told otherwise.
    engine::Label* addText(const std::string& key, float fontSize, const engine::Vec2& fractions,
                           const std::string& font = kTextFont, int rgbHex = kTextColor);
    // A popup button of the image stem with one white label: the localised text of `labelKey`, at
    // the image's centre, shrunk where a language's text would reach past the image's face. A caller
    // that moves the label or scales the image fits it again (fitLabelToImage).
    QelPuzzleCustomButton* addButton(const std::string& stem, const engine::Vec2& fractions,
                                     const std::string& labelKey, int labelSize,
                                     std::function<bool(QelPuzzleCustomButton*)> action,
                                     const std::string& labelFont = kTextFont);

    engine::Size popupSize_;
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* background_ = nullptr;
    QelPuzzleCustomButton* closeButton_ = nullptr;

private:
    // What both initBase forms do first and last.
    void startFrame(enumPopupTypes type, enumPopupAnimTypes animType);
    void observeBackKey();

    enumPopupTypes popupType_ = POPUP_NONE;
    enumPopupAnimTypes popupAnimType_ = POPUP_ANIM_SCALE;
};
