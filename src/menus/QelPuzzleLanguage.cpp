// The language screen's layout, its rows and its two buttons.
#include "src/menus/QelPuzzleLanguage.h"

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "src/menus/QelPuzzleSlideMenu.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

// Lays out one button per language code and keeps the marked row, the stored language and the side
// menu in step. Row taps and the reset button both end in changeLanguage, which finds rows by the
// code each carries as its name. It also sets a flag that leave() reads to choose the next screen,
// for the close button and the back key alike. addUI has to run before the buttons are switched on
// or off.
constexpr const char* kRowFont = "Roboto-Regular.ttf";
constexpr int kRowFontSize = 32;
const engine::Color4B kSelectedText(255, 255, 255, 255);
const engine::Color4B kUnselectedText(143, 143, 143, 255);
// The label number used both to fit a button's text and to find a row's label again for
// recolouring.
constexpr int kLabel = 1;
// The top row sits this share of the height below the top; the title and the rows below it, in
// design points.
constexpr float kTopRowShare = 0.068f;
constexpr float kTitleDrop = 100.0f;
constexpr float kFirstRowDrop = 112.0f;
// For a visible height of 1000 and origin 0, the top row is at 932, the title at 832, the first
// language at 720 and the fifth at 416.
constexpr float kRowSpacing = 76.0f;
constexpr float kTitleMaxLineWidth = 232.0f;

QelPuzzleSoundManager& sound() {
    return *QelPuzzleSoundManager::create();
}

std::string localized(const char* key) {
    return QelPuzzleLocalisationManager::create()->getLocalizedString(key);
}

}  // namespace

enumSceneTypes QelPuzzleLanguage::closeTarget(bool languageChanged, enumSceneTypes previous) {
    // The previous screen is used only if no switch took place; after one, even a visit from the
    // stage menu ends in the main menu.
    return languageChanged ? SCENE_MAIN_MENU : previous;
}

QelPuzzleLanguage* QelPuzzleLanguage::create() {
    auto* screen = new QelPuzzleLanguage();
    screen->autorelease();
    return screen;
}

QelPuzzleLanguage::QelPuzzleLanguage()
    : QelPuzzlePlainMenu(SCENE_LANGUAGE),
      currentLanguageCode_(QelPuzzleLocalisationManager::create()->getCurrentLanguageCode()) {}

void QelPuzzleLanguage::addUI() {
    addWhiteBackground();
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // Measured down from the top edge, with the origin added because the visible area need not
    // start at 0.
    const float topRow = origin.y + visible.height - kTopRowShare * visible.height;

    resetButton_ = addScaledButton(
        "Language/lang_reset.png", engine::Vec2(origin.x + 0.18f * visible.width, topRow),
        [this](QelPuzzleCustomButton* button) { return resetBtnAction(button); }, engine::Vec2(1.1f, 1.1f),
        engine::Vec2(0.45f, 0.5f));
    resetButton_->addLabel({localized("kResetDefault")}, {kRowFont}, {17}, {0xFFFFFF});
    resetButton_->fitLabelToImage(kLabel);
    closeButton_ = addScaledButton(
        "Language/lang_close.png", engine::Vec2(origin.x + 0.94f * visible.width, topRow),
        [this](QelPuzzleCustomButton* button) { return closeBtnAction(button); }, engine::Vec2(2.0f, 2.0f),
        engine::Vec2(0.5f, 0.5f));

    engine::Label* title = QelPuzzleGameManager::create()->getLabel(localized("kLangSelect"), "Roboto-Bold.ttf", 52.0f,
                                                                    engine::Color4B(40, 40, 40, 255));
    title->setMaxLineWidth(kTitleMaxLineWidth);
    title->setPosition(origin.x + 0.5f * visible.width, topRow - kTitleDrop);
    title->setScale(layoutScale());
    addChild(title, kControlZ);

    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        // currentLanguageCode_ is a std::string, so this compares the text and not the pointers.
        // If the current code is none of the five, no row is marked.
        const bool selected = currentLanguageCode_ == kLanguageCodes[i];
        const float y = topRow - kTitleDrop - kFirstRowDrop - kRowSpacing * static_cast<float>(i);
        QelPuzzleCustomButton* row = addScaledButton(
            selected ? kSelectedImage : kUnselectedImage, engine::Vec2(origin.x + 0.5f * visible.width, y),
            [this](QelPuzzleCustomButton* button) { return languageBtnAction(button); }, engine::Vec2(1.0f, 1.0f),
            engine::Vec2(0.5f, 0.5f));
        // The lists run in parallel, one entry per label; this row has a single label.
        row->addLabelC4B({kDisplayNames[i]}, {kRowFont}, {kRowFontSize}, {selected ? kSelectedText : kUnselectedText});
        row->fitLabelToImage(kLabel);
        // The name ties a row to its language: getLanguageRow searches by it and languageBtnAction
        // reads the code back from it.
        row->setName(kLanguageCodes[i]);
    }
}

QelPuzzleCustomButton* QelPuzzleLanguage::getLanguageRow(const std::string& code) const {
    // The cast gives null both when no child has this name and when the child is not a button.
    return dynamic_cast<QelPuzzleCustomButton*>(getChildByName(code));
}

void QelPuzzleLanguage::changeLanguage(const std::string& code) {
    // Returning here also leaves languageChanged_ alone, so a tap on the marked row does not send
    // the player to the main menu on closing.
    if (code == currentLanguageCode_) {
        return;
    }
    // A code without a row is passed over. This happens when the device's language is not listed:
    // the old row loses its mark, no row gains one, and the code is still stored.
    const auto mark = [this](const std::string& rowCode, const char* image, const engine::Color4B& colour) {
        if (QelPuzzleCustomButton* row = getLanguageRow(rowCode)) {
            row->changeParentButtonImage(image, "");
            if (engine::Label* label = row->getChildLabel(kLabel)) {
                label->setTextColor(colour);
            }
        }
    };
    // The old row must be unmarked before currentLanguageCode_ is overwritten, since that field is
    // the only record of which row it is.
    mark(currentLanguageCode_, kUnselectedImage, kUnselectedText);
    mark(code, kSelectedImage, kSelectedText);
    currentLanguageCode_ = code;
    // Never set back: going from "en" to "de" and back to "en" still counts as a change.
    languageChanged_ = true;
    QelPuzzleLocalisationManager::create()->setCurrentLanguageCode(code);
    // Comes after the switch of language, so that the side menu is laid out with the new texts.
    QelPuzzleSlideMenu::create()->refreshUI();
}

// --- buttons and the back key -------------------------------------------------------------------------

bool QelPuzzleLanguage::languageBtnAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    changeLanguage(button->getName());
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleLanguage::resetBtnAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    // Takes the same path as a row tap, so nothing changes when the game already uses the device's
    // language.
    changeLanguage(engine::Application::getInstance().getCurrentLanguageCode());
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleLanguage::closeBtnAction(QelPuzzleCustomButton* button) {
    sound().playGeneralBtnSFX();
    // The button is used again after this call, so it must outlive the request for the next
    // screen.
    leave();
    button->setUserInteractionEnable(true);
    return true;
}

void QelPuzzleLanguage::backButtonCallback(engine::Ref*) {
    leave();
}

void QelPuzzleLanguage::leave() {
    // Shared by the close button and the back key, which differ only in the button sound.
    QelPuzzleScene* scene = QelPuzzleScene::create();
    scene->loadNextScene(closeTarget(languageChanged_, scene->getPreviousSceneType()));
}

void QelPuzzleLanguage::enableBtns() {
    // The rows and the close button are not touched. resetButton_ is null until addUI has run, so
    // this must not be called earlier.
    resetButton_->setUserInteractionEnable(true);
}

void QelPuzzleLanguage::disableBtns() {
    resetButton_->setUserInteractionEnable(false);
}
