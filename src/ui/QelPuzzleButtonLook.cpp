// Button look state and the changes a press and a release make.
#include "src/ui/QelPuzzleButtonLook.h"

// Keeps a button's look as plain state and answers each change with an Appearance for the caller
// to apply; it touches no node itself. Image sets and labels are registered first, and their keys
// are then used in later calls and in the answers. A press or release runs through
// changeToSelected or changeToNormal, which also record the current state for setImageSetVisible.
// An empty optional means that this part is to be left as it is.
int QelPuzzleButtonLook::addImageSet(bool hasSelectedImage) {
    // The count serves as the next key, giving 0, 1, 2 and so on; this holds only while no entry
    // is erased.
    const int key = static_cast<int>(imageSets_.size());
    imageSets_[key] = ImageSet{hasSelectedImage, {1.0f, 1.0f}, true};
    // One set without a pressed picture is enough to make the whole button shrink on a press.
    if (!hasSelectedImage) {
        parentScaleAnimation_ = true;
    }
    return key;
}

// Labels are numbered apart from image sets, so label 0 and image set 0 can both exist. A new
// label isn't animated until animateLabel is called.
int QelPuzzleButtonLook::addLabel() {
    const int key = static_cast<int>(labelStateAnimation_.size());
    labelStateAnimation_[key] = false;
    return key;
}

std::optional<QelPuzzleButtonLook::Appearance> QelPuzzleButtonLook::pressed() {
    // A selected button keeps its look, and normalBtnState_ isn't changed either; released does
    // the same.
    if (buttonSelected_) {
        return std::nullopt;
    }
    return changeToSelected();
}

std::optional<QelPuzzleButtonLook::Appearance> QelPuzzleButtonLook::released() {
    if (buttonSelected_) {
        return std::nullopt;
    }
    return changeToNormal();
}

QelPuzzleButtonLook::Appearance QelPuzzleButtonLook::changeToSelected() {
    normalBtnState_ = false;
    Appearance look;
    if (parentScaleAnimation_) {
        // Computed from the resting scale, so a repeated call gives the same result instead of
        // shrinking further.
        look.buttonScale = buttonScale_ * kPressedScale;
    }
    for (const auto& [key, set] : imageSets_) {
        if (set.hasSelectedImage) {
            // Swaps the pictures, but a hidden set stays hidden because its pressed picture
            // follows set.visible.
            look.imageSets[key] = ImageSetChange{false, set.visible, std::nullopt};
        } else if (key != 0 && !parentScaleAnimation_) {
            // Only reachable when the shrink of the whole button was switched off by hand.
            look.imageSets[key] = ImageSetChange{std::nullopt, std::nullopt, set.scale * kPressedScale};
        }
    }
    // Labels shrink on their own only when the whole button doesn't, so the two scales aren't
    // combined.
    if (!parentScaleAnimation_) {
        for (const auto& [key, animated] : labelStateAnimation_) {
            if (animated) {
                look.labelScales[key] = kPressedScale;
            }
        }
    }
    return look;
}

QelPuzzleButtonLook::Appearance QelPuzzleButtonLook::changeToNormal() {
    normalBtnState_ = true;
    Appearance look;
    if (parentScaleAnimation_) {
        look.buttonScale = buttonScale_;
    }
    for (const auto& [key, set] : imageSets_) {
        // Writes visibility and scale for each set, whether or not the press changed them, so
        // changes stored during a press take effect here.
        ImageSetChange change{set.visible, std::nullopt, set.scale};
        if (set.hasSelectedImage) {
            change.selectedVisible = false;
        }
        look.imageSets[key] = change;
    }
    for (const auto& [key, animated] : labelStateAnimation_) {
        if (animated) {
            look.labelScales[key] = 1.0f;
        }
    }
    return look;
}

std::optional<QelPuzzleButtonLook::ImageSetChange> QelPuzzleButtonLook::setImageSetVisible(int key, bool visible) {
    const auto found = imageSets_.find(key);
    if (found == imageSets_.end()) {
        return std::nullopt;
    }
    ImageSet& set = found->second;
    set.visible = visible;
    // The wish is stored above, but the picture shown depends on the state: making a set with a
    // pressed picture visible during a press gives normal false and selected true.
    ImageSetChange change{visible && normalBtnState_, std::nullopt, std::nullopt};
    if (set.hasSelectedImage) {
        change.selectedVisible = visible && !normalBtnState_;
    }
    return change;
}

engine::Vec2 QelPuzzleButtonLook::getImageScale(int key) const {
    const auto found = imageSets_.find(key);
    // An unknown key reads as unscaled.
    return found != imageSets_.end() ? found->second.scale : engine::Vec2(1.0f, 1.0f);
}

// Only stores the scale; it reaches the screen through a later Appearance. An unknown key is
// ignored.
void QelPuzzleButtonLook::setImageScale(int key, const engine::Vec2& scale) {
    const auto found = imageSets_.find(key);
    if (found != imageSets_.end()) {
        found->second.scale = scale;
    }
}

void QelPuzzleButtonLook::setHasSelectedImage(int key, bool hasSelectedImage) {
    const auto found = imageSets_.find(key);
    if (found != imageSets_.end()) {
        // Affects the next press or release; parentScaleAnimation_ keeps its value.
        found->second.hasSelectedImage = hasSelectedImage;
    }
}

void QelPuzzleButtonLook::animateLabel(int key) {
    const auto found = labelStateAnimation_.find(key);
    if (found != labelStateAnimation_.end()) {
        found->second = true;
    }
}
