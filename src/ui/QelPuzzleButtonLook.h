// The look of a button as plain data: normal or pressed, and what each image set and label shows.
#pragma once

#include <map>
#include <optional>

#include "engine/base/Types.h"

// Keeps the look state of a button (which sets have a selected image, their base scales and
// visibility, which labels shrink with the press, the button's base scale, the selected mark) and
// turns each change into the Appearance the button node applies to its sprites and labels. Image sets
// are keyed 0 (the parent image), 1, 2, … in the order added; labels by key = number − 1.
class QelPuzzleButtonLook {
public:
    // What changes on one image set; an empty field leaves that property as it is.
    struct ImageSetChange {
        std::optional<bool> normalVisible;
        std::optional<bool> selectedVisible;
        std::optional<engine::Vec2> normalScale;
    };
    struct Appearance {
        std::optional<engine::Vec2> buttonScale;
        std::map<int, ImageSetChange> imageSets;
        std::map<int, float> labelScales;
    };

    // The pressed look shrinks to this fraction of the base scale.
    static constexpr float kPressedScale = 0.9f;

    // A set without a selected image makes the press a shrink of the whole button (for child sets
    // too). Returns the new set's key; its base scale is (1, 1) and it is shown.
    int addImageSet(bool hasSelectedImage);
    // Returns the new label's key; it does not shrink with the press until animateLabel().
    int addLabel();

    // A press is shown unless the button is marked selected; the same goes for lifting it again.
    std::optional<Appearance> pressed();
    std::optional<Appearance> released();

    // The pressed / normal look, whatever the selected mark says.
    Appearance changeToSelected();
    Appearance changeToNormal();

    // Shows or hides a set in the current look (its normal image when the look is normal, otherwise
    // its selected image if it has one). Nothing for a missing set.
    std::optional<ImageSetChange> setImageSetVisible(int key, bool visible);

    // (1, 1) for a missing set.
    engine::Vec2 getImageScale(int key) const;
    // Missing sets are ignored.
    void setImageScale(int key, const engine::Vec2& scale);
    void setHasSelectedImage(int key, bool hasSelectedImage);
    // Missing labels are ignored.
    void animateLabel(int key);

    const engine::Vec2& getButtonScale() const { return buttonScale_; }
    void setButtonScale(const engine::Vec2& scale) { buttonScale_ = scale; }
    bool getButtonSelected() const { return buttonSelected_; }
    void setButtonSelected(bool selected) { buttonSelected_ = selected; }
    bool getNormalBtnState() const { return normalBtnState_; }
    bool getParentScaleAnimation() const { return parentScaleAnimation_; }
    void setParentScaleAnimation(bool enabled) { parentScaleAnimation_ = enabled; }

private:
    struct ImageSet {
        bool hasSelectedImage = false;
        engine::Vec2 scale{1.0f, 1.0f};
        bool visible = true;
    };

    std::map<int, ImageSet> imageSets_;
    std::map<int, bool> labelStateAnimation_;
    engine::Vec2 buttonScale_{1.0f, 1.0f};
    bool buttonSelected_ = false;
    bool normalBtnState_ = true;
    bool parentScaleAnimation_ = false;
};
