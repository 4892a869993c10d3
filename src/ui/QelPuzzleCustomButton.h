// The game's one button: a parent image, optional child images and labels, press feedback, a callback.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "src/ui/QelPuzzleButtonLook.h"
#include "src/ui/QelPuzzleTouchManager.h"

namespace engine {
class Action;
class Label;
class Sprite;
}  // namespace engine

// Image names: a name containing ".png" is an image file, any other a sprite frame of a loaded sheet.
// The button's content size is its parent image's; anchor (0.5, 0.5); opacity cascades. Parent images
// sit at z 0, child images at z 5, labels at z 10, each centred when added.
//
// Press feedback: a set with a selected image swaps to it; a button any of whose sets lacks one
// shrinks as a whole to 90 % of its base scale instead. Release contract: the button switches its own
// interaction off, then calls the callback with itself; true restores the normal look, false keeps
// the pressed look. Whoever finishes what the callback started switches the button on again
// (setUserInteractionEnable(true)). A button marked selected keeps its look through presses.
//
// Image sets are addressed by key (0 = parent, 1… = children in the order added), labels by number
// (1…). Operations on a missing set or label do nothing; queries answer the neutral value stated.
class QelPuzzleCustomButton : public engine::Node, public QelPuzzleTouchManager {
public:
    using Target = std::function<bool(QelPuzzleCustomButton*)>;

    // Autoreleased. Without a callback the button is a picture that ignores touches until setTarget.
    static QelPuzzleCustomButton* buttonWithImage(const std::string& normalImage, const std::string& selectedImage,
                                                  const engine::Vec2& position, Target callback,
                                                  enumTouchObjectState type);

    // --- touch ------------------------------------------------------------------------------------
    // The touch area centred on the button, in its unscaled coordinates.
    engine::Rect getRect() override;
    // Refused while the game is paused for a screen button; otherwise the pressed look (unless selected).
    bool ccTouchBegin(engine::Touch* touch, engine::Node* node) override;
    void ccTouchEnd(engine::Touch* touch, engine::Node* node) override;
    // The normal look, unless the button is marked selected.
    void ccTouchCancel(engine::Touch* touch, engine::Node* node) override;

    virtual bool getButtonSelected() { return look_.getButtonSelected(); }
    virtual bool getNormalBtnState() { return look_.getNormalBtnState(); }
    virtual enumTouchObjectState getButtonType() { return buttonType_; }
    virtual void setButtonType(enumTouchObjectState type) { buttonType_ = type; }
    virtual bool getParentScaleAnimation() { return look_.getParentScaleAnimation(); }
    virtual void setParentScaleAnimation(bool enabled) { look_.setParentScaleAnimation(enabled); }

    // --- look -------------------------------------------------------------------------------------
    void changeBtnToSelectedState();
    void changeBtnToNormalState();
    // Mark / unmark the button as selected; the look is left as it is.
    void setButtonSelected() { look_.setButtonSelected(true); }
    void setButtonNormal() { look_.setButtonSelected(false); }

    // --- images -----------------------------------------------------------------------------------
    // The parent set also sets the button's content size. An empty selected name makes the press
    // feedback a shrink of the whole button.
    void addButtonSpriteMap(const std::string& normalImage, const std::string& selectedImage, bool isParent);
    void addChildImage(const std::string& normalImage, const std::string& selectedImage);
    // One set per pair, in order; lists of unequal length are logged and cut to the shorter.
    void addChildImage(const std::vector<std::string>& normalImages, const std::vector<std::string>& selectedImages);
    void setParentImageScale(const engine::Vec2& scale);
    // At content size × factors.
    void setParentPosition(const engine::Vec2& factors);
    // A non-empty selected name also changes (or, when the parent set has none, adds and hides) the
    // parent's selected image.
    void changeParentButtonImage(const std::string& normalImage, const std::string& selectedImage);
    void addParentAnimation(engine::Action* action);
    void setChildZOrder(int key, int zOrder);
    void setChildVisible(int key, bool visible);
    void updateChildAnchorPoint(int key, const engine::Vec2& anchor);
    void setChildPosition(const engine::Vec2& factors, int key);
    // World position of the set's normal image; (0, 0) when missing.
    engine::Vec2 getChildPosition(int key);
    void setChildImageScale(const engine::Vec2& scale, int key);
    // The normal image's content size × the set's scale; (0, 0) when missing.
    engine::Size getChildImageContentSize(int key);

    // --- labels -----------------------------------------------------------------------------------
    // Equal-length lists (unequal ones are logged and cut to the shortest); colours are 0xRRGGBB,
    // drawn opaque. An empty font name means the system font, any other a file under "res/fonts/".
    void addLabel(const std::vector<std::string>& texts, const std::vector<std::string>& fonts,
                  const std::vector<int>& sizes, const std::vector<int>& colors);
    void addLabelC4B(const std::vector<std::string>& texts, const std::vector<std::string>& fonts,
                     const std::vector<int>& sizes, const std::vector<engine::Color4B>& colors);
    // Null when missing.
    engine::Label* getChildLabel(int number) const;
    // The label shrinks with the press from now on.
    void addLabelStateAnimation(int number);
    void updateLabelString(int number, const std::string& text);
    void updateLabelAnchorPoint(int number, const engine::Vec2& anchor);
    void setLabelVisible(int number, bool visible);
    void setLabelPosition(const engine::Vec2& factors, int number);
    void setLabelScale(int number, float scale);
    // In the button's space; the zero rectangle when missing.
    engine::Rect getLabelRect(int number);
    // A maximum of 0 means the content width − 10. A label at least that wide is scaled to fit it.
    void autoFitLabel(int number, float maximumWidth);
    // Shrinks the label, about its anchor point, until it lies inside the face of image set `key`
    // as drawn (QelPuzzleButtonFaces: the part of the image meant for a word); never enlarges it.
    // Call it once the label's text, position and anchor and the image's place and scale are final,
    // and again, from scale 1, after a new text. A label placed off the face is logged and left alone.
    void fitLabelToImage(int number, int key = 0);

    // --- touch area, scale, callback ----------------------------------------------------------------
    void setButtonTouchArea(const engine::Size& size) { userTouchArea_ = size; }
    // Content size × factors × base scale, per axis.
    void setButtonTouchArea(const engine::Vec2& factors);
    // The base scale; also the node's scale, and the touch area becomes content size × scale.
    void setButtonScale(const engine::Vec2& scale);
    const engine::Vec2& getButtonScale() const { return look_.getButtonScale(); }
    // Also switches interaction on (even for an empty callback).
    void setTarget(Target callback);

private:
    struct ImageSet {
        engine::Sprite* normal = nullptr;
        engine::Sprite* selected = nullptr;  // null when the set has none
    };

    QelPuzzleCustomButton();
    void apply(const QelPuzzleButtonLook::Appearance& look);
    void apply(int key, const QelPuzzleButtonLook::ImageSetChange& change);
    ImageSet* findImageSet(int key);
    engine::Label* findLabel(int number) const;
    engine::Vec2 pointAt(const engine::Vec2& factors) const;
    // Both images of a set, skipping a missing selected one.
    template <class Function>
    void forEachImage(int key, Function function);

    std::map<int, ImageSet> imageSets_;
    Target target_;
    std::map<int, engine::Label*> labels_;
    QelPuzzleButtonLook look_;
    enumTouchObjectState buttonType_ = TOUCH_UNSPECIFIED;
};
