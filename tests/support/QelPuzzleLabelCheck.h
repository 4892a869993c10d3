// Whether the words on the game's buttons keep to their images and to the screen, and can be read:
// checks for the tests that walk the game's screens, popups and overlays.
#pragma once

namespace engine {
class Node;
}

namespace QelPuzzleLabelCheck {

// Capitals of Roboto stand 1456 / 2048 of the font size.
inline constexpr float kCapHeightShare = 1456.0f / 2048.0f;
// Capitals this many pixels tall on the 640 × 1024 frame, about ten, can be read.
inline constexpr float kReadableCapHeight = 9.5f;

// Every visible label of every visible button under `root`:
// - lies inside the image under its centre (the topmost image of its button there), and every point
//   of its outline is on that image's solid part, not on the image's soft shadow, glow or transparent
//   corners (pixels read from the image file); a label with no image under it is a caption beside
//   its button's icon (a side-menu entry), held to the rules below only;
// - lies inside the visible area, unless a list window cuts its button off;
// - with `readable`, has capitals of at least kReadableCapHeight frame pixels.
// `root` must be on display (it and its ancestors visible). Failures name the label's text.
void expectButtonLabelsFit(const engine::Node* root, bool readable);

}  // namespace QelPuzzleLabelCheck
