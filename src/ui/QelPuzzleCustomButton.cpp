// Image button with press feedback, child images, labels and a release callback.
#include "src/ui/QelPuzzleCustomButton.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleHexColor.h"
#include "src/ui/QelPuzzleButtonFaces.h"
#include "src/ui/QelPuzzleLabelFit.h"
#include "src/ui/QelPuzzleLabels.h"

namespace {

// Parent, child images and labels sit in widely spaced layers, so images stay beneath labels
// whatever order they are added in; setChildZOrder can move one image set out of its layer.
constexpr int kParentImageZ = 0;
constexpr int kChildImageZ = 5;
constexpr int kLabelZ = 10;
// Holds because buttonWithImage adds the parent set before anything else and look_ hands out keys
// from 0 upwards.
constexpr int kParentKey = 0;
// Room left on each side when a label is fitted to the button's width.
constexpr float kAutoFitMargin = 10.0f;

// Lets parallel lists be walked by one index without running past the end of the shortest: lengths
// {3, 2} log a line and give 2. The list of lengths must not be empty, since std::min has no
// answer for an empty one.
std::size_t commonLength(const char* operation, std::initializer_list<std::size_t> lengths) {
    const std::size_t shortest = std::min(lengths);
    if (std::max(lengths) != shortest) {
        engine::Log::format("QelPuzzleCustomButton::%s: lists of unequal length, using the first %zu entries",
                            operation, shortest);
    }
    return shortest;
}

}  // namespace

QelPuzzleCustomButton::QelPuzzleCustomButton() {
    // With the anchor in the middle, a scale change works about the button's centre, so the press
    // shrink does not shift it to one side.
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
}

QelPuzzleCustomButton* QelPuzzleCustomButton::buttonWithImage(const std::string& normalImage,
                                                              const std::string& selectedImage,
                                                              const engine::Vec2& position, Target callback,
                                                              enumTouchObjectState type) {
    auto* button = new QelPuzzleCustomButton();
    button->autorelease();
    // Must come first: it gives the parent set key 0 and sets the content size that the next line
    // copies as the touch area.
    button->addButtonSpriteMap(normalImage, selectedImage, true);
    button->userTouchArea_ = button->getContentSize();
    button->setPosition(position);
    button->buttonType_ = type;
    // Tested before the move, because a moved-from std::function may or may not still hold a
    // callable.
    const bool pressable = static_cast<bool>(callback);
    button->target_ = std::move(callback);
    button->addEventListenerForSingleTouch(button);
    if (!pressable) {
        button->setUserInteractionEnable(false);
    }
    return button;
}

// --- touch ---------------------------------------------------------------------------------------

engine::Rect QelPuzzleCustomButton::getRect() {
    return getRectCalculation(getAnchorPoint(), userTouchArea_);
}

bool QelPuzzleCustomButton::ccTouchBegin(engine::Touch* /*touch*/, engine::Node* /*node*/) {
    // Checked before the look changes, so a refused touch leaves no pressed look behind.
    if (isRefusedWhilePaused(buttonType_)) {
        return false;
    }
    if (const auto look = look_.pressed()) {
        apply(*look);
    }
    // Also reached when look_ had nothing to show, so a button marked selected still accepts the
    // touch.
    return true;
}

void QelPuzzleCustomButton::ccTouchEnd(engine::Touch* touch, engine::Node* node) {
    // Comes before the callback so that the callback has the last word: if it calls setTarget or
    // setUserInteractionEnable(true), the button is still on after this method returns.
    setUserInteractionEnable(false);
    // Without a callback there is no result to decide the look, so the release is handled like a
    // cancel; interaction stays off until someone switches it on.
    if (!target_) {
        ccTouchCancel(touch, node);
        return;
    }
    // The callback may take the button off the tree or replace the callback that is running.
    const engine::RefPtr<QelPuzzleCustomButton> keepAlive(this);
    const Target callback = target_;
    // Members are used again after the callback returns, which is why the button has to outlive it
    // here. The callback gets the button itself, so one function can serve several buttons.
    if (callback(this)) {
        ccTouchCancel(touch, node);
    }
}

void QelPuzzleCustomButton::ccTouchCancel(engine::Touch* /*touch*/, engine::Node* /*node*/) {
    if (const auto look = look_.released()) {
        apply(*look);
    }
}

// --- look ----------------------------------------------------------------------------------------

void QelPuzzleCustomButton::changeBtnToSelectedState() {
    apply(look_.changeToSelected());
}

void QelPuzzleCustomButton::changeBtnToNormalState() {
    apply(look_.changeToNormal());
}

// Carries out what look_ decided. look_ never sees sprites or labels, so each change of look must
// pass through here to appear on screen; parts the Appearance does not name stay as they are.
void QelPuzzleCustomButton::apply(const QelPuzzleButtonLook::Appearance& look) {
    if (look.buttonScale) {
        setScale(look.buttonScale->x, look.buttonScale->y);
    }
    for (const auto& [key, change] : look.imageSets) {
        apply(key, change);
    }
    for (const auto& [key, scale] : look.labelScales) {
        // look_ counts labels from 0 while findLabel takes numbers from 1 and subtracts 1 again:
        // key 0 becomes number 1 and ends at entry 0 of labels_.
        if (engine::Label* label = findLabel(key + 1)) {
            label->setScale(scale);
        }
    }
}

void QelPuzzleCustomButton::apply(int key, const QelPuzzleButtonLook::ImageSetChange& change) {
    ImageSet* set = findImageSet(key);
    if (set == nullptr) {
        return;
    }
    if (change.normalVisible) {
        set->normal->setVisible(*change.normalVisible);
    }
    // A set may have no selected image, so this half of the change is dropped for it; the normal
    // image is there in every stored set.
    if (change.selectedVisible && set->selected != nullptr) {
        set->selected->setVisible(*change.selectedVisible);
    }
    // Only the normal image is rescaled; the selected one keeps the scale given by
    // setChildImageScale.
    if (change.normalScale) {
        set->normal->setScale(change.normalScale->x, change.normalScale->y);
    }
}

// --- images --------------------------------------------------------------------------------------

void QelPuzzleCustomButton::addButtonSpriteMap(const std::string& normalImage, const std::string& selectedImage,
                                               bool isParent) {
    // The isParent flag decides the content size and the layer but not the key, which follows the
    // order of calls. Only the first set added can therefore be the one the parent methods reach.
    ImageSet set;
    set.normal = engine::Sprite::create(normalImage);
    // Done before the centre is worked out, since pointAt reads the content size. A child image
    // leaves that size alone and is centred on the parent's.
    if (isParent) {
        setContentSize(set.normal->getContentSize());
    }
    const int z = isParent ? kParentImageZ : kChildImageZ;
    const engine::Vec2 centre = pointAt(engine::Vec2::ANCHOR_MIDDLE);
    set.normal->setPosition(centre);
    addChild(set.normal, z);
    if (!selectedImage.empty()) {
        set.selected = engine::Sprite::create(selectedImage);
        set.selected->setVisible(false);
        set.selected->setPosition(centre);
        addChild(set.selected, z);
    }
    // The sprites are stored under the key look_ returns, which keeps both maps in step; otherwise
    // a change of look would reach the wrong images.
    const int key = look_.addImageSet(set.selected != nullptr);
    imageSets_[key] = set;
}

void QelPuzzleCustomButton::addChildImage(const std::string& normalImage, const std::string& selectedImage) {
    addButtonSpriteMap(normalImage, selectedImage, false);
}

void QelPuzzleCustomButton::addChildImage(const std::vector<std::string>& normalImages,
                                          const std::vector<std::string>& selectedImages) {
    const std::size_t count = commonLength("addChildImage", {normalImages.size(), selectedImages.size()});
    for (std::size_t i = 0; i < count; ++i) {
        addChildImage(normalImages[i], selectedImages[i]);
    }
}

// The body can stand outside the header because the template is private and called only in this
// file. A missing key means the function is not called at all.
template <class Function>
void QelPuzzleCustomButton::forEachImage(int key, Function function) {
    if (ImageSet* set = findImageSet(key)) {
        function(*set->normal);
        if (set->selected != nullptr) {
            function(*set->selected);
        }
    }
}

void QelPuzzleCustomButton::setParentImageScale(const engine::Vec2& scale) {
    setChildImageScale(scale, kParentKey);
}

void QelPuzzleCustomButton::setParentPosition(const engine::Vec2& factors) {
    setChildPosition(factors, kParentKey);
}

// The button's content size and touch area are not recalculated, so they remain those set earlier
// even if the new image has another size. An empty selected name leaves an existing selected image
// in place.
void QelPuzzleCustomButton::changeParentButtonImage(const std::string& normalImage, const std::string& selectedImage) {
    ImageSet* parent = findImageSet(kParentKey);
    if (parent == nullptr) {
        return;
    }
    parent->normal->setImage(normalImage);
    if (selectedImage.empty()) {
        return;
    }
    if (parent->selected != nullptr) {
        parent->selected->setImage(selectedImage);
        return;
    }
    // The parent set had no selected image: the new one joins it, hidden, where the normal one is.
    parent->selected = engine::Sprite::create(selectedImage);
    parent->selected->setVisible(false);
    parent->selected->setPosition(parent->normal->getPosition());
    parent->selected->setScale(parent->normal->getScaleX(), parent->normal->getScaleY());
    // Takes the normal image's current layer rather than the constant, so an earlier
    // setChildZOrder on the parent also holds for the new image.
    addChild(parent->selected, parent->normal->getLocalZOrder());
    // Tells look_ that the parent can now swap images on a press; without it the set would still
    // count as one that makes the whole button shrink.
    look_.setHasSelectedImage(kParentKey, true);
}

// The action runs on the normal image alone; the selected image does not follow it.
void QelPuzzleCustomButton::addParentAnimation(engine::Action* action) {
    if (ImageSet* parent = findImageSet(kParentKey)) {
        parent->normal->runAction(action);
    }
}

void QelPuzzleCustomButton::setChildZOrder(int key, int zOrder) {
    forEachImage(key, [zOrder](engine::Sprite& sprite) { sprite.setLocalZOrder(zOrder); });
}

void QelPuzzleCustomButton::setChildVisible(int key, bool visible) {
    // Both images are hidden first because the change from look_ may name only the one that
    // belongs to the current look. The other then cannot stay visible from before.
    forEachImage(key, [](engine::Sprite& sprite) { sprite.setVisible(false); });
    if (const auto change = look_.setImageSetVisible(key, visible)) {
        apply(key, *change);
    }
}

void QelPuzzleCustomButton::updateChildAnchorPoint(int key, const engine::Vec2& anchor) {
    forEachImage(key, [&anchor](engine::Sprite& sprite) { sprite.setAnchorPoint(anchor); });
}

void QelPuzzleCustomButton::setChildPosition(const engine::Vec2& factors, int key) {
    const engine::Vec2 point = pointAt(factors);
    forEachImage(key, [&point](engine::Sprite& sprite) { sprite.setPosition(point); });
}

engine::Vec2 QelPuzzleCustomButton::getChildPosition(int key) {
    const ImageSet* set = findImageSet(key);
    // Sprite positions are in the button's space, so the button does the conversion. The result is
    // where the image's anchor point lies, which is its centre only while that anchor is in the
    // middle.
    return set != nullptr ? convertToWorldSpace(set->normal->getPosition()) : engine::Vec2::ZERO;
}

void QelPuzzleCustomButton::setChildImageScale(const engine::Vec2& scale, int key) {
    forEachImage(key, [&scale](engine::Sprite& sprite) { sprite.setScale(scale.x, scale.y); });
    // look_ has to learn the new base scale as well, since it works out later changes of look from
    // it and getChildImageContentSize reads it back.
    look_.setImageScale(key, scale);
}

engine::Size QelPuzzleCustomButton::getChildImageContentSize(int key) {
    const ImageSet* set = findImageSet(key);
    if (set == nullptr) {
        return engine::Size::ZERO;
    }
    const engine::Size& size = set->normal->getContentSize();
    // Uses the recorded base scale rather than the sprite's own, so a scale put on the sprite by a
    // change of look does not alter the answer. An image of 100 × 40 at base scale (0.5, 0.5)
    // gives 50 × 20; the button's scale is not included.
    const engine::Vec2 scale = look_.getImageScale(key);
    return {size.width * scale.x, size.height * scale.y};
}

// --- labels --------------------------------------------------------------------------------------

void QelPuzzleCustomButton::addLabel(const std::vector<std::string>& texts, const std::vector<std::string>& fonts,
                                     const std::vector<int>& sizes, const std::vector<int>& colors) {
    // Converted one for one, so the length check in addLabelC4B still sees the length of the
    // caller's colour list.
    std::vector<engine::Color4B> opaque;
    opaque.reserve(colors.size());
    for (const int color : colors) {
        opaque.push_back(QelPuzzleHexColor::color4B(color));
    }
    addLabelC4B(texts, fonts, sizes, opaque);
}

void QelPuzzleCustomButton::addLabelC4B(const std::vector<std::string>& texts, const std::vector<std::string>& fonts,
                                        const std::vector<int>& sizes, const std::vector<engine::Color4B>& colors) {
    const std::size_t count = commonLength("addLabel", {texts.size(), fonts.size(), sizes.size(), colors.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const auto size = static_cast<float>(sizes[i]);
        engine::Label* label = fonts[i].empty() ? QelPuzzleLabels::makeInSystemFont(texts[i], size, colors[i])
                                                : QelPuzzleLabels::make(texts[i], fonts[i], size, colors[i]);
        label->setPosition(pointAt(engine::Vec2::ANCHOR_MIDDLE));
        addChild(label, kLabelZ);
        // The key from look_ is the label's number less 1, so the first label added is number 1.
        // Numbers run on across calls: two labels now and one later are 1, 2 and 3.
        labels_[look_.addLabel()] = label;
    }
}

engine::Label* QelPuzzleCustomButton::getChildLabel(int number) const {
    return findLabel(number);
}

void QelPuzzleCustomButton::addLabelStateAnimation(int number) {
    // look_ takes keys, so the number is converted here instead of in findLabel; a number without
    // a label is ignored there.
    look_.animateLabel(number - 1);
}

void QelPuzzleCustomButton::updateLabelString(int number, const std::string& text) {
    if (engine::Label* label = findLabel(number)) {
        // Only the text changes. A scale from an earlier fit stays, so a text of another length
        // needs fitting again.
        label->setString(text);
    }
}

void QelPuzzleCustomButton::updateLabelAnchorPoint(int number, const engine::Vec2& anchor) {
    if (engine::Label* label = findLabel(number)) {
        label->setAnchorPoint(anchor);
    }
}

void QelPuzzleCustomButton::setLabelVisible(int number, bool visible) {
    if (engine::Label* label = findLabel(number)) {
        label->setVisible(visible);
    }
}

void QelPuzzleCustomButton::setLabelPosition(const engine::Vec2& factors, int number) {
    if (engine::Label* label = findLabel(number)) {
        label->setPosition(pointAt(factors));
    }
}

void QelPuzzleCustomButton::setLabelScale(int number, float scale) {
    if (engine::Label* label = findLabel(number)) {
        label->setScale(scale);
    }
}

engine::Rect QelPuzzleCustomButton::getLabelRect(int number) {
    const engine::Label* label = findLabel(number);
    return label != nullptr ? label->getBoundingBox() : engine::Rect::ZERO;
}

void QelPuzzleCustomButton::autoFitLabel(int number, float maximumWidth) {
    engine::Label* label = findLabel(number);
    if (label == nullptr) {
        return;
    }
    // Only an exact 0 selects the default. On a button 200 wide the limit is then 190, and a label
    // 380 wide gets scale 0.5.
    const float maximum = maximumWidth == 0.0f ? getContentSize().width - kAutoFitMargin : maximumWidth;
    const float width = label->getContentSize().width;
    // The width is the unscaled one, so repeated calls give the same scale instead of shrinking
    // further each time. The check for 0 guards the division, and a narrower label keeps whatever
    // scale it has.
    if (width > 0.0f && width >= maximum) {
        label->setScale(maximum / width);
    }
}

void QelPuzzleCustomButton::fitLabelToImage(int number, int key) {
    engine::Label* label = findLabel(number);
    const ImageSet* set = findImageSet(key);
    if (label == nullptr || set == nullptr) {
        return;
    }
    const engine::Sprite& image = *set->normal;
    // The face is stored as fractions of the image; placedOver turns it into a rectangle in the
    // button's space, the same space as the label's position.
    const QelPuzzleLabelFit::Face face =
        QelPuzzleButtonFaces::faceOf(image.getImageName(), image.getContentSize()).placedOver(image.getBoundingBox());
    // The label's present scale is the upper limit, hence no enlarging. For example, a 200 × 40
    // label centred on a rectangular face of 100 × 50 at scale 1 allows 50 / 100 = 0.5 across and
    // 25 / 20 = 1.25 upwards, so 0.5 wins. On a round face the corners are held inside the
    // ellipse.
    const float scale = QelPuzzleLabelFit::fittingScale(label->getContentSize(), label->getAnchorPoint(),
                                                        label->getPosition(), face, label->getScaleX());
    // Zero means the label's anchor point lies outside the face, or on its edge with no room to
    // grow; applying it would make the label vanish.
    if (scale <= 0.0f) {
        engine::Log::format("QelPuzzleCustomButton: label %d (\"%s\") lies off the face of %s; left as it is", number,
                            label->getString().c_str(), image.getImageName().c_str());
        return;
    }
    label->setScale(scale);
}

// --- touch area, scale, callback -----------------------------------------------------------------

void QelPuzzleCustomButton::setButtonTouchArea(const engine::Vec2& factors) {
    const engine::Size& content = getContentSize();
    // The base scale is used, not the node's current one, so the area is the same whether or not
    // the button is shrunk by a press. Content of 200 × 100 with factors (1.5, 1) and scale (0.5,
    // 0.5) gives 150 × 50.
    const engine::Vec2& scale = look_.getButtonScale();
    userTouchArea_ = engine::Size(content.width * factors.x * scale.x, content.height * factors.y * scale.y);
}

void QelPuzzleCustomButton::setButtonScale(const engine::Vec2& scale) {
    look_.setButtonScale(scale);
    setScale(scale.x, scale.y);
    const engine::Size& content = getContentSize();
    // This replaces any touch area set before, so a custom setButtonTouchArea has to come after
    // setButtonScale.
    userTouchArea_ = engine::Size(content.width * scale.x, content.height * scale.y);
}

void QelPuzzleCustomButton::setTarget(Target callback) {
    target_ = std::move(callback);
    setUserInteractionEnable(true);
}

// --- lookups -------------------------------------------------------------------------------------

QelPuzzleCustomButton::ImageSet* QelPuzzleCustomButton::findImageSet(int key) {
    // The returned pointer stays good when more sets are added, because std::map does not move its
    // entries.
    const auto found = imageSets_.find(key);
    return found != imageSets_.end() ? &found->second : nullptr;
}

engine::Label* QelPuzzleCustomButton::findLabel(int number) const {
    // Keys start at 0, so number 0 or a negative one finds nothing and gives null.
    const auto found = labels_.find(number - 1);
    return found != labels_.end() ? found->second : nullptr;
}

// Factors are fractions of the content size measured from the lower left corner: (0.5, 1) on a 200
// × 80 button is (100, 80), the middle of the top edge. Values outside 0 to 1 give points beyond
// the button.
engine::Vec2 QelPuzzleCustomButton::pointAt(const engine::Vec2& factors) const {
    const engine::Size& content = getContentSize();
    return {content.width * factors.x, content.height * factors.y};
}
