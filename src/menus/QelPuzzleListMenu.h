// What the level and stage menus share: a scrolling list of numbered buttons, a back button and the
// side-menu button.
#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/ui/QelPuzzleScrollViewDelegate.h"

class QelPuzzleCustomButton;
class QelPuzzleScrollView;

// The list's buttons are children of the scroll view's container tagged kButtonTagBase + their number.
// A list button reacts only while its item is unlocked and more than 35 % of it lies inside the
// window; all are off while the list is dragged and are looked at again each time it comes to rest
// (and after every direct offset change). While the side menu moves or is open, the list buttons stay
// off and the list does not scroll; while a popup is up the list does not scroll.
class QelPuzzleListMenu : public QelPuzzleBaseMenu, public QelPuzzleScrollViewDelegate {
public:
    static constexpr int kControlZ = 5;
    static constexpr float kSlideMenuOpenTime = 0.2f;
    static constexpr float kSlideMenuCloseTime = 0.15f;
    static constexpr const char* kLockedImage = "LevelMenu/Red.png";
    static constexpr const char* kCompletedImage = "LevelMenu/Green.png";
    static constexpr const char* kOpenImage = "LevelMenu/Golden.png";

    void playAppearTransitionAnimation() override;
    void playDisappearTransitionAnimation() override;
    // A popup came up / went: the list stops / starts taking fingers.
    void handleGamePause() override;
    void handleGameResume() override;
    void playSlidemenuAppearAnimation(float duration, float distance) override;
    // The paused flag and the single-touch guard are cleared, the first-run message is shown when the
    // tutorial runs, and the back key is observed.
    void uiAppearAnimationCompleted() override;
    void uiDisappearAnimationCompleted() override;
    void handleSlidemenuAppearCompleted() override;
    void handleSlidemenuDisppearCompleted() override;

    void QelPuzzleScrollViewDidStartScroll(QelPuzzleScrollView* view) override;
    void QelPuzzleScrollViewDidScrollStopped(bool intermediate, QelPuzzleScrollView* view) override;

    bool backBtnAction(QelPuzzleCustomButton* button);
    // Opens or closes the side menu; the button stays off until the menu has finished moving.
    bool slideMenuBtnAction(QelPuzzleCustomButton* button);

    // More than 35 % of `button` inside `view`.
    bool calculateAreaIntersect(const engine::Rect& view, const engine::Rect& button);

    QelPuzzleCustomButton* getBackBtn() const { return backBtn_; }
    QelPuzzleCustomButton* getSlideMenuBtn() const { return slideMenuBtn_; }
    QelPuzzleScrollView* getScrollView() const { return scrollView_; }
    // The list button of item `number` wherever it is (a first-run message lifts one out of the
    // list); null when there is none.
    QelPuzzleCustomButton* getListButton(int number) const;

protected:
    // `backTarget` is where the back button and the back key lead; `slideMenuButtonSound` whether the
    // side-menu button plays the button sound itself.
    QelPuzzleListMenu(enumSceneTypes type, enumSceneTypes backTarget, bool slideMenuButtonSound);

    // Whether item `number` of the list may be opened.
    virtual bool isListItemUnlocked(int number) = 0;
    // Shows the first-run message; the list no longer scrolls by then.
    virtual void showTutorialStep() = 0;

    // The list's buttons on by the rule above; nothing before the list exists.
    void enableListButtons();
    // Every list button off, unmarked and in its normal look.
    void disableListButtons();

    // The screen's controls, each added at kControlZ at fractions of the visible area.
    void addBackBtn(const engine::Vec2& touchFactors);
    void addSlideMenuBtn(const engine::Vec2& touchFactors);
    void addScrollView(const engine::Size& viewSize, const engine::Vec2& screenFractions);
    // A list button of item `number`: red when locked, green when completed, golden otherwise, with
    // its number in black; `action` runs on release.
    QelPuzzleCustomButton* makeListButton(int number, bool locked, bool completed, int fontSize,
                                          std::function<bool(QelPuzzleCustomButton*)> action);
    // Opens the list centred on item `lastPlayed` as far as its ends allow, or at its top for 0.
    void openListAt(int lastPlayed);

    void backButtonCallback(engine::Ref* object) override;

    QelPuzzleCustomButton* backBtn_ = nullptr;
    QelPuzzleCustomButton* slideMenuBtn_ = nullptr;
    QelPuzzleScrollView* scrollView_ = nullptr;

private:
    // Where openListAt put the list: where the first-run message wants it, whatever a finger did
    // while the screen came in.
    engine::Vec2 openedOffset_;
    enumSceneTypes backTarget_;
    bool slideMenuButtonSound_;
};
