// The side menu that slides in from the right over the menu screens and the puzzle screen.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "src/base/QelPuzzlePopupTypes.h"
#include "src/menus/QelPuzzleSlideMenuLayout.h"
#include "src/scene/QelPuzzleSlideMenuInterface.h"

class QelPuzzleCustomButton;

// One node for the whole run, at z 6 in the scene from the first screen on; only moved, shown and
// hidden. Closed it waits invisible just beyond the right edge with its entries off; the scene opens
// and closes it (playSlidemenuAppearAnimation / playSlidemenuDisppearAnimation), sliding the screen
// on display aside by the same distance. The game is paused while it moves. The entries are laid out
// again, in the language then in force, by refreshUI(); the data-settings entry shows only when the
// consent prompt had been shown by then. Main thread only.
class QelPuzzleSlideMenu : public engine::Node, public QelPuzzleSlideMenuInterface {
public:
    static constexpr const char* kLabelFont = "Roboto-Light.ttf";
    static constexpr int kControlZ = 5;
    // Opening overshoots to kOvershootFactor × the distance, then settles back at kRestFactor × it in
    // kSettleTimeFactor of the opening time.
    static constexpr double kOvershootFactor = 1.2;
    static constexpr double kRestFactor = QelPuzzleSlideMenuLayout::kRestFactor;
    static constexpr float kSettleTimeFactor = 0.5f;
    // The language entry closes the menu in this time before the language screen comes in.
    static constexpr float kCloseTime = 0.15f;

    // The one menu; the first call makes it (the scene adds it).
    static QelPuzzleSlideMenu* create();
    ~QelPuzzleSlideMenu() override;

    // --- QelPuzzleSlideMenuInterface ------------------------------------------------------------------
    engine::Node* getSlideMenuNode() override { return this; }
    float getDistanceToMove() override { return distanceToMove_; }
    // Visible from the start; moves left by 1.2 then back to 1.05 distances; the entries switch on
    // at the end.
    void playAppearAnimation(float duration) override;
    // Moves back beyond the right edge, then hides with its entries off.
    void playDisappearAnimation(float duration) override;

    // Removes every entry and lays them out again.
    void refreshUI();

    virtual bool getIsVisible() { return isVisible_; }
    virtual float getMovablePos() { return movablePos_; }

    // --- entries ------------------------------------------------------------------------------------
    bool moreAppBtnAction(QelPuzzleCustomButton* button);
    bool soundBtnAction(QelPuzzleCustomButton* button);
    bool rateAppBtnAction(QelPuzzleCustomButton* button);
    bool helpBtnAction(QelPuzzleCustomButton* button);
    bool inviteFriendAction(QelPuzzleCustomButton* button);
    // Stays off until the share sheet reports back.
    bool shareBtnAction(QelPuzzleCustomButton* button);
    bool dataSettingsSideMenuAction(QelPuzzleCustomButton* button);
    // Closes the menu, then brings in the language screen.
    bool languageSideMenuAction(QelPuzzleCustomButton* button);
    bool closeSideMenuAction(QelPuzzleCustomButton* button);

    const engine::Size& getEntrySize() const { return entrySize_; }
    QelPuzzleCustomButton* getSoundButton() const { return soundButton_; }
    QelPuzzleCustomButton* getCloseButton() const { return closeButton_; }
    // The entries top to bottom, the close entry not among them.
    const std::vector<QelPuzzleCustomButton*>& getEntryButtons() const { return entryButtons_; }

private:
    QelPuzzleSlideMenu();
    void layout();
    QelPuzzleCustomButton* addEntry(QelPuzzleSlideMenuLayout::Entry entry, const engine::Vec2& position,
                                    const QelPuzzleSlideMenuLayout::Geometry& geometry);
    void addCloseEntry(const QelPuzzleSlideMenuLayout::Geometry& geometry);
    void setEntriesEnabled(bool enabled);
    // The entries that open a popup: the button sound, the popup, the entry on again.
    bool showPopupFrom(QelPuzzleCustomButton* button, enumPopupTypes type);
    // Where the menu waits while closed: the right edge of the visible area.
    static engine::Vec2 closedPosition();

    bool isVisible_ = false;
    // Opened and no longer moving.
    bool settledOpen_ = false;
    // Runs once the menu has closed (the language entry's screen change).
    std::function<void()> afterClose_;
    float movablePos_ = 0.0f;
    float entryLabelLimit_ = 0.0f;
    float distanceToMove_ = 0.0f;
    engine::Size entrySize_;
    QelPuzzleCustomButton* soundButton_ = nullptr;
    QelPuzzleCustomButton* closeButton_ = nullptr;
    std::vector<QelPuzzleCustomButton*> entryButtons_;
};
