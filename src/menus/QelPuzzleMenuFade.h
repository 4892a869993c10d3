// The entry and exit every menu screen plays: a fade in from its start opacity, a fade out.
#pragma once

class QelPuzzleBaseMenu;

// The menus keep their own order of steps around these (the scene hand-over, the base bodies).
namespace QelPuzzleMenuFade {

// Menus are made at this opacity and fade in from it.
inline constexpr unsigned char kStartOpacity = 76;
inline constexpr float kFadeInTime = 0.3f;
inline constexpr float kFadeOutTime = 0.24f;
// The wait between the end of a fade and the completion call.
inline constexpr float kSettleTime = 0.3f;

// The scene's changeScene(), except for the first screen of a run (previous type SCENE_LAUNCH),
// which has no screen to replace.
void replacePreviousScreen();
// Fades `menu` to full opacity, then playUIAppearAnimation(kSettleTime).
void fadeIn(QelPuzzleBaseMenu* menu);
// Fades `menu` out, then playUIDisappearAnimation(kSettleTime).
void fadeOut(QelPuzzleBaseMenu* menu);
// What every menu does when its exit has ended: the scene adds the next screen at the origin.
void addNextScreen();

}  // namespace QelPuzzleMenuFade
