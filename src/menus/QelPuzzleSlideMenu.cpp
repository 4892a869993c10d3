// The side menu's layout, its opening and closing, and what its entries do.
#include "src/menus/QelPuzzleSlideMenu.h"

#include <cassert>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using Entry = QelPuzzleSlideMenuLayout::Entry;
using Action = bool (QelPuzzleSlideMenu::*)(QelPuzzleCustomButton*);

// A plain pointer that holds no reference. The node lives as long as its parent or the autorelease
// pool keeps it, and the destructor sets this back to null.
QelPuzzleSlideMenu* instance = nullptr;

constexpr int kLabelColor = 0xEACD80;
// The index under which the one label added by makeButton() is addressed in every later label
// call.
constexpr int kLabel = 1;
constexpr int kEntryFontSize = 25;
constexpr int kSmallEntryFontSize = 22;
const engine::Vec2 kIconAt(QelPuzzleSlideMenuLayout::kIconAt, 0.38f);
// Left edge, middle height: a label starts at its place and grows to the right only, which is why
// its width can be limited without knowing its text.
const engine::Vec2 kLabelAnchor(0.0f, 0.5f);
const engine::Vec2 kLabelAt(QelPuzzleSlideMenuLayout::kLabelAt, 0.5f);
constexpr const char* kCloseImage = "LevelMenu/X_button.png";
constexpr const char* kCloseKey = "kCloseMenu";
const engine::Vec2 kCloseIconScale(0.75f, 0.75f);
const engine::Vec2 kCloseIconAt(0.2f, 0.5f);
const engine::Vec2 kCloseLabelAt(QelPuzzleSlideMenuLayout::kCloseLabelAt, 0.5f);
constexpr const char* kSoundOffImage = "UI/Disable_sound.png";
constexpr const char* kSoundOnImage = "UI/Enable_sound.png";

// What layout() needs to build one entry. The label key is translated in makeButton(), and the
// action is a member pointer that layout() binds to the menu.
struct EntryLook {
    const char* image;
    const char* labelKey;
    int fontSize;
    Action action;
};

// The sound entry offers what a tap would do: to switch the sound off while it is on.
EntryLook lookOf(Entry entry, bool musicOn) {
    switch (entry) {
        case Entry::MoreApps:
            return {"UI/More_Apps_icon.png", "kMoreApps", kEntryFontSize, &QelPuzzleSlideMenu::moreAppBtnAction};
        case Entry::Sound:
            return {musicOn ? kSoundOffImage : kSoundOnImage, musicOn ? "kDisableSound" : "kEnableSound",
                    kEntryFontSize, &QelPuzzleSlideMenu::soundBtnAction};
        case Entry::Rate:
            return {"UI/Rate_Icon.png", "kRateApp", kEntryFontSize, &QelPuzzleSlideMenu::rateAppBtnAction};
        case Entry::Help:
            return {"UI/Help.png", "kHelp", kEntryFontSize, &QelPuzzleSlideMenu::helpBtnAction};
        case Entry::InviteFriends:
            return {"UI/Invite_Friends.png", "kInviteFriends", kEntryFontSize, &QelPuzzleSlideMenu::inviteFriendAction};
        case Entry::Share:
            return {"UI/Share.png", "kShare", kEntryFontSize, &QelPuzzleSlideMenu::shareBtnAction};
        case Entry::DataSettings:
            return {"UI/Data_Settings.png", "kData_Settings_Title", kSmallEntryFontSize,
                    &QelPuzzleSlideMenu::dataSettingsSideMenuAction};
        case Entry::Language:
            // Language leaves the switch for the return below it, so the function returns a value
            // on every path. With no default case, a compiler can still warn when a new Entry is
            // not handled here.
            break;
    }
    return {"UI/Lang_Select.png", "kLangSelect", kSmallEntryFontSize, &QelPuzzleSlideMenu::languageSideMenuAction};
}

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

QelPuzzleSoundManager& sound() {
    return *QelPuzzleSoundManager::create();
}

std::string localized(const char* key) {
    return QelPuzzleLocalisationManager::create()->getLocalizedString(key);
}

// Builds the button with its text already translated, so a later language change shows only once
// refreshUI() has made new buttons. It leaves the button unplaced and unattached; the caller adds
// it to the menu.
QelPuzzleCustomButton* makeButton(const char* image, const char* labelKey, int fontSize,
                                  QelPuzzleCustomButton::Target action) {
    QelPuzzleCustomButton* button =
        QelPuzzleCustomButton::buttonWithImage(image, "", engine::Vec2::ZERO, std::move(action), TOUCH_SCREEN_OBJECT);
    // The lists run in parallel, one element each for text, font, size and colour, and so add a
    // single label.
    button->addLabel({localized(labelKey)}, {QelPuzzleSlideMenu::kLabelFont}, {fontSize}, {kLabelColor});
    return button;
}

// The label shrunk again for a new text, from its natural size.
void refitLabel(QelPuzzleCustomButton* button, float limit) {
    button->setLabelScale(kLabel, 1.0f);
    button->autoFitLabel(kLabel, limit);
}

}  // namespace

QelPuzzleSlideMenu* QelPuzzleSlideMenu::create() {
    // The new node is autoreleased, so the caller has to add it to a parent or retain it before
    // the pool is next drained. After the menu is destroyed, the next call makes a fresh one.
    if (instance == nullptr) {
        instance = new QelPuzzleSlideMenu();
        instance->autorelease();
    }
    return instance;
}

QelPuzzleSlideMenu::QelPuzzleSlideMenu() {
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setVisible(false);
    setPosition(closedPosition());
    layout();
    // Has to follow layout(), because it switches the children that exist at that moment.
    setEntriesEnabled(false);
}

QelPuzzleSlideMenu::~QelPuzzleSlideMenu() {
    if (instance == this) {
        instance = nullptr;
    }
}

engine::Vec2 QelPuzzleSlideMenu::closedPosition() {
    const engine::Director* director = engine::Director::getInstance();
    // The y is 0 because layout() and addCloseEntry() add the visible origin's y to each button
    // themselves. With the origin at x 0 and a visible width of 320, the menu waits at (320, 0).
    return {director->getVisibleOrigin().x + director->getVisibleSize().width, 0.0f};
}

// --- layout ---------------------------------------------------------------------------------------------

void QelPuzzleSlideMenu::refreshUI() {
    removeAllChildrenWithCleanup(true);
    // The removed buttons may be gone by now, so the stored pointers are dropped before layout()
    // fills them again.
    soundButton_ = nullptr;
    closeButton_ = nullptr;
    entryButtons_.clear();
    layout();
    // New buttons have to be given the menu's present state. While it is moving or closed they
    // stay off; if it is opening, the end of that animation switches on whichever buttons are then
    // its children.
    setEntriesEnabled(settledOpen_);
}

void QelPuzzleSlideMenu::layout() {
    const engine::Director* director = engine::Director::getInstance();
    const float originY = director->getVisibleOrigin().y;
    const bool consentShown = QelPuzzleUserDefaultManager::create()->getBoolForKey(QelPuzzleStoredKeys::kConsentDialogShown);
    const bool musicOn = game().getPlayMusic();

    std::vector<std::pair<Entry, QelPuzzleCustomButton*>> made;
    for (const Entry entry : QelPuzzleSlideMenuLayout::entries(consentShown)) {
        const EntryLook look = lookOf(entry, musicOn);
        // The member pointer is copied into the lambda, since `look` ends with this pass of the
        // loop while the button keeps the lambda.
        made.emplace_back(entry, makeButton(look.image, look.labelKey, look.fontSize,
                                            [this, action = look.action](QelPuzzleCustomButton* button) {
                                                return (this->*action)(button);
                                            }));
    }
    // Every icon shares the first one's height (entries() is never empty).
    assert(!made.empty());
    // The icon size must be read before the loop below gives each button the entry size. On a 320
    // × 480 area with a 50-point icon, movablePos is 176, entryX 77.44 and the entry width 172.48;
    // the aspect of 1.5 is under 1.6, so a row is 30 high. The first entry is centred at 408 above
    // the origin, the second at 372.
    const QelPuzzleSlideMenuLayout::Geometry geometry(director->getVisibleSize(), made.front().second->getContentSize());
    movablePos_ = geometry.movablePos;
    entrySize_ = geometry.entrySize;
    entryLabelLimit_ = geometry.entryLabelLimit();

    std::vector<QelPuzzleSlideMenuLayout::LabelExtent> extents;
    for (std::size_t index = 0; index < made.size(); ++index) {
        const auto& [entry, button] = made[index];
        button->setPosition(geometry.entryX, originY + geometry.entryY(static_cast<int>(index)));
        addChild(button, kControlZ);
        button->setContentSize(entrySize_);
        button->setButtonTouchArea(entrySize_);
        button->setParentPosition(kIconAt);
        button->updateLabelAnchorPoint(kLabel, kLabelAnchor);
        button->setLabelPosition(kLabelAt, kLabel);
        button->autoFitLabel(kLabel, entryLabelLimit_);
        // Measured after the label is anchored, placed and fitted, because the slide distance
        // depends on where its right end finally lies.
        extents.push_back({entry, button->getLabelRect(kLabel).getMaxX()});
        entryButtons_.push_back(button);
        if (entry == Entry::Sound) {
            soundButton_ = button;
        }
    }
    // Continuing the 320-point example: if the label reaching furthest right ends at 160, the
    // distance rises from 77.44 to 0.65 × 160 = 104. The share entry makes it 181.44 and the
    // language entry 258.88.
    distanceToMove_ = QelPuzzleSlideMenuLayout::distanceToMove(geometry.entryX, extents);
    // Comes last because the close entry is placed from distanceToMove_; its own label has no
    // effect on that distance.
    addCloseEntry(geometry);
}

void QelPuzzleSlideMenu::addCloseEntry(const QelPuzzleSlideMenuLayout::Geometry& geometry) {
    const float originY = engine::Director::getInstance()->getVisibleOrigin().y;
    closeButton_ = makeButton(kCloseImage, kCloseKey, kEntryFontSize,
                              [this](QelPuzzleCustomButton* button) { return closeSideMenuAction(button); });
    // Fitted before its width is read, as closeX() moves the button left by 0.65 of that width.
    // With a distance of 258.88 the limit is about 118.4; a label 80 wide puts the button's centre
    // at 258.88 − 52 = 206.88.
    closeButton_->autoFitLabel(kLabel, geometry.closeLabelLimit(distanceToMove_));
    const float labelWidth = closeButton_->getLabelRect(kLabel).size.width;
    closeButton_->setPosition(geometry.closeX(distanceToMove_, labelWidth), originY + geometry.closeY());
    closeButton_->setParentImageScale(kCloseIconScale);
    addChild(closeButton_, kControlZ);
    closeButton_->setContentSize(entrySize_);
    closeButton_->setButtonTouchArea(entrySize_);
    closeButton_->setParentPosition(kCloseIconAt);
    closeButton_->updateLabelAnchorPoint(kLabel, kLabelAnchor);
    closeButton_->setLabelPosition(kCloseLabelAt, kLabel);
}

void QelPuzzleSlideMenu::setEntriesEnabled(bool enabled) {
    // Goes through the children rather than entryButtons_, because the close button is not in that
    // list but must be switched too.
    for (engine::Node* child : getChildren()) {
        if (auto* button = dynamic_cast<QelPuzzleCustomButton*>(child)) {
            button->setUserInteractionEnable(enabled);
        }
    }
}

// --- opening and closing ----------------------------------------------------------------------------

void QelPuzzleSlideMenu::playAppearAnimation(float duration) {
    game().setGamePaused(true);
    setVisible(true);
    // True from the start of opening until the end of closing, so getIsVisible() also holds while
    // the menu moves; settledOpen_ marks the narrower state of being at rest.
    isVisible_ = true;
    stopAllActions();
    // Both targets are measured from here, so the menu must be at closedPosition() for it to rest
    // in the right place. From x 320 with a distance of 258.88 it goes to about 9.3, then back to
    // about 48.2. The settling takes another half of `duration`, so the whole opening lasts 1.5
    // times `duration`.
    const engine::Vec2 start = getPosition();
    const auto shifted = [&](double factor) {
        return engine::Vec2(static_cast<float>(start.x - factor * distanceToMove_), start.y);
    };
    runAction(engine::Sequence::create(engine::MoveTo::create(duration, shifted(kOvershootFactor)),
                                       engine::MoveTo::create(duration * kSettleTimeFactor, shifted(kRestFactor)),
                                       engine::CallFunc::create([this] {
                                           settledOpen_ = true;
                                           setEntriesEnabled(true);
                                           game().setGamePaused(false);
                                       })));
}

void QelPuzzleSlideMenu::playDisappearAnimation(float duration) {
    game().setGamePaused(true);
    // Cleared at once, so that a refreshUI() during the closing lays the entries out switched off.
    settledOpen_ = false;
    // Also drops an opening still under way, together with its final step, which would otherwise
    // mark the menu as open and switch its entries on. The pause is then lifted by the closing's
    // own last step.
    stopAllActions();
    runAction(engine::Sequence::create(engine::MoveTo::create(duration, closedPosition()),
                                       engine::CallFunc::create([this] {
                                           setVisible(false);
                                           setEntriesEnabled(false);
                                           isVisible_ = false;
                                           game().setGamePaused(false);
                                           if (afterClose_) {
                                               // The member is emptied before the function runs, so
                                               // the function runs once and a later closing does
                                               // not repeat it. It comes after the menu is hidden
                                               // and the pause lifted, and may store a new function
                                               // itself.
                                               std::exchange(afterClose_, nullptr)();
                                           }
                                       })));
}

// --- entries ------------------------------------------------------------------------------------------------

bool QelPuzzleSlideMenu::showPopupFrom(QelPuzzleCustomButton* button, enumPopupTypes type) {
    sound().playGeneralBtnSFX();
    QelPuzzlePopupManager::create()->showPopup(type);
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleSlideMenu::moreAppBtnAction(QelPuzzleCustomButton* button) {
    return showPopupFrom(button, POPUP_MORE_APPS);
}

bool QelPuzzleSlideMenu::soundBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleGameManager& manager = game();
    manager.setPlayMusic(!manager.getPlayMusic());
    sound().playGeneralBtnSFX();
    // Read back after the change, so the icon and text follow the setting the manager now holds.
    // As in lookOf(), they name the opposite action: with music on, the entry offers to disable
    // sound.
    const bool musicOn = manager.getPlayMusic();
    button->changeParentButtonImage(musicOn ? kSoundOffImage : kSoundOnImage, "");
    button->updateLabelString(kLabel, localized(musicOn ? "kDisableSound" : "kEnableSound"));
    // Uses the limit kept from the last layout(). The slide distance is not measured again for the
    // new text.
    refitLabel(button, entryLabelLimit_);
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleSlideMenu::rateAppBtnAction(QelPuzzleCustomButton* button) {
    return showPopupFrom(button, POPUP_RATE);
}

bool QelPuzzleSlideMenu::helpBtnAction(QelPuzzleCustomButton* button) {
    return showPopupFrom(button, POPUP_HELP);
}

bool QelPuzzleSlideMenu::inviteFriendAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    QelPuzzleSocialManager::create()->inviteFreinds();
    // Switched on again straight away, without waiting for the invitation to finish, unlike the
    // share entry.
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleSlideMenu::shareBtnAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    QelPuzzleSocialManager* social = QelPuzzleSocialManager::create();
    // The entries may have been laid out again by the time the sheet reports back.
    social->setCallback([held = engine::RefPtr<QelPuzzleCustomButton>(button)](bool) {
        held->setUserInteractionEnable(true);
    });
    // Started only after the callback is set, so that a report is handled however soon it comes.
    social->nativeShare();
    return true;
}

bool QelPuzzleSlideMenu::dataSettingsSideMenuAction(QelPuzzleCustomButton* button) {
    return showPopupFrom(button, POPUP_DATA_SETTINGS);
}

bool QelPuzzleSlideMenu::languageSideMenuAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    // The language screen comes in once the menu is closed, so that the leaving screen never takes
    // taps between the two.
    afterClose_ = [] { QelPuzzleScene::create()->loadNextScene(SCENE_LANGUAGE); };
    // Goes through the scene, which slides the displayed screen back along with the menu.
    // afterClose_ is set first, so it is in place when the closing ends.
    QelPuzzleScene::create()->playSlidemenuDisppearAnimation(kCloseTime);
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleSlideMenu::closeSideMenuAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    QelPuzzleScene::create()->playSlidemenuDisppearAnimation(kCloseTime);
    button->setUserInteractionEnable(true);
    return true;
}
