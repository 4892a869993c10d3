// The tutorial overlay: the message box with its text and OK button, bobbing arrows, and the dimming layer.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class QelPuzzleCustomButton;
class QelPuzzleLayerColor;

// A full-screen layer tagged kOverlayTag, added by its owner at the position of the owner's origin;
// every point it is given is in the owner's space. The dimming layer goes into a node of the owner's
// choice (addTransprantLayer) under the overlay and swallows every finger that reaches it, so only
// what the owner raises above it, and the OK button, can be touched. Main thread only.
class QelPuzzleTutorialUI : public engine::Layer, public QelPuzzleTutorialOverlay {
public:
    // Children tagged kArrowTag at local z kArrowZ are the arrows.
    static constexpr int kArrowTag = 100;
    static constexpr int kArrowZ = 1;
    static constexpr int kOkButtonZ = 5;
    static constexpr int kTransparentLayerZ = 295;
    static constexpr std::uint8_t kTransparentLayerOpacity = 178;
    static constexpr const char* kPopupImage = "Tutorial/Tutorial_Popup.png";
    static constexpr const char* kButtonImage = "Tutorial/Tutorial_Button.png";
    static constexpr const char* kArrowImage = "Tutorial/Arrow.png";
    static constexpr const char* kFont = "Roboto-Light.ttf";
    static constexpr float kFontSize = 30.0f;

    // Autoreleased, tagged kOverlayTag, with its box (centred on the screen), hidden OK button and empty text.
    static QelPuzzleTutorialUI* create();
    ~QelPuzzleTutorialUI() override;

    // --- QelPuzzleTutorialOverlay ----------------------------------------------------------------
    engine::Node* getOverlayNode() override { return this; }
    // A black layer (opacity kTransparentLayerOpacity) over the visible area, added to `node` at
    // kTransparentLayerZ, taking fingers over twice the visible size. A second call replaces the first
    // layer. Null `node` is logged and ignored.
    void addTransprantLayer(engine::Node* node) override;
    // Shows the overlay and the dimming layer with message `contentIndex`; with a callback the OK
    // button shows and runs it when pressed.
    void addTutorialContent(int contentIndex, std::function<void()> okCallback) override;
    // An arrow (tag kArrowTag, z kArrowZ) at position + offset × arrow image size, turned by
    // `rotation`, bobbing by bob × image size over QelPuzzleTutorialLayout::kArrowBobTime and back, forever.
    void addArrow(const engine::Vec2& position, float rotation, const engine::Vec2& bob,
                  const engine::Vec2& offset) override;
    // Removes the arrows; hides the overlay and the dimming layer.
    void resetUI() override;
    // Takes the dimming layer and the overlay out of the tree; the overlay may be deleted by it, so
    // its owner must drop its pointer.
    void removeTutorial() override;
    // The box's content size times its scale.
    engine::Size getDisplaySize() override;
    // Puts the box's centre at `centre`.
    void setDisplayPosition(const engine::Vec2& centre) override;
    engine::Size getArrowSize() override;
    engine::Size getOkButtonSize() override;

    // --- the parts, for those who look at the overlay --------------------------------------------
    int getContentIndex() const { return contentIndex_; }
    engine::Sprite* getPopupSprite() const { return popupSprite_; }
    engine::Label* getTextLabel() const { return textLabel_; }
    QelPuzzleCustomButton* getOkButton() const { return okButton_; }
    // Null before addTransprantLayer and after removeTutorial.
    QelPuzzleLayerColor* getTransparentLayer() const { return transparentLayer_.get(); }

private:
    QelPuzzleTutorialUI();
    void addUI();
    // Lays the message out: text, box scale, text and button places.
    void addText();
    // Runs the callback (when set) and switches the button back on; true keeps its normal look.
    bool okBtnAction(QelPuzzleCustomButton* button);

    int contentIndex_ = 0;
    std::function<void()> okCallback_;
    engine::Sprite* popupSprite_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    QelPuzzleCustomButton* okButton_ = nullptr;
    // Kept by a reference of its own: its parent is not the overlay, and may outlive it or not.
    engine::RefPtr<QelPuzzleLayerColor> transparentLayer_;
};
