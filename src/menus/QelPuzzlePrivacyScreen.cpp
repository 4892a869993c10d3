// The terms and ads-consent screens' shared layout and page links.
#include "src/menus/QelPuzzlePrivacyScreen.h"

#include <algorithm>

#include "engine/platform/WebView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/services/QelPuzzleExternalLink.h"
#include "src/services/QelPuzzleSettings.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLabelFit.h"

namespace {

const engine::Color4B kTitleColor(77, 77, 77, 255);
const engine::Color4B kTextColor(106, 106, 106, 255);
constexpr float kTitleSize = 52.0f;
constexpr float kTextSize = 20.0f;
constexpr float kTitleDropShare = 0.065f;
// The footer band: the buttons' row at 0.055 of the height, the text above it, the page above that.
constexpr float kButtonRowShare = 0.055f;
constexpr float kFooterShare = 0.11f;
constexpr float kFooterTextRise = 52.0f;
constexpr float kPageRise = 104.0f + 32.0f;
constexpr float kPageTopShare = 0.1f;
constexpr float kPageMargins = 104.0f + 64.0f;
constexpr float kPageSideMargins = 80.0f;
constexpr float kPageCentreShare = 0.5125f;
// The answers' images sit this share of their height below the buttons' centres, and keep this
// far from the bottom of the screen.
constexpr float kAnswerImageAt = 0.15f;
constexpr float kScreenEdgeMargin = 4.0f;
// The answers' words, white on the buttons' faces.
constexpr int kAnswerLabel = 1;
constexpr int kAnswerTextSize = 30;
constexpr int kAnswerTextColor = 0xFFFFFF;
// Texts keep this share of the width.
constexpr float kTextWidthShare = 0.96f;

}  // namespace

QelPuzzlePrivacyScreen::QelPuzzlePrivacyScreen(enumSceneTypes type, Texts texts)
    : QelPuzzlePlainMenu(type), texts_(texts) {}

engine::Label* QelPuzzlePrivacyScreen::addScreenText(const char* text, const engine::Vec2& position) {
    engine::Label* label = QelPuzzleGameManager::create()->getLabel(text, kTitleFont, kTextSize, kTextColor);
    label->setPosition(position);
    label->setScale(layoutScale());
    QelPuzzleLabelFit::shrinkToWidth(label, kTextWidthShare * engine::Director::getInstance()->getVisibleSize().width);
    addChild(label, kControlZ);
    return label;
}

void QelPuzzlePrivacyScreen::addUI() {
    addWhiteBackground();
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float scale = layoutScale();
    const float centreX = origin.x + 0.5f * visible.width;

    const float titleY = origin.y + visible.height - kTitleDropShare * visible.height;
    engine::Label* title = QelPuzzleGameManager::create()->getLabel(texts_.title, kTitleFont, kTitleSize, kTitleColor);
    title->setPosition(centreX, titleY);
    title->setScale(scale);
    addChild(title, kControlZ);
    addBelowTitle(title->getPosition());

    webView_ = engine::WebView::create();
    webView_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    webView_->setPosition(origin.x + kPageCentreShare * visible.width,
                          origin.y + kFooterShare * visible.height + kPageRise);
    webView_->setContentSize(engine::Size(
        visible.width - kPageSideMargins,
        visible.height - (kPageTopShare + kFooterShare) * visible.height - kPageMargins - texts_.webViewShortening));
    webView_->setScalesPageToFit(true);
    webView_->setBackgroundTransparent(true);
    webView_->setJavascriptInterfaceScheme(kLinkScheme);
    webView_->setOnJSCallback([this](engine::WebView*, const std::string& url) { handlePageLink(url); });
    webView_->loadURL(QelPuzzleSettings::current().termsHost + texts_.page);
    addChild(webView_, kControlZ);

    addScreenText(texts_.footer, engine::Vec2(centreX, origin.y + kFooterShare * visible.height + kFooterTextRise));

    const auto addAnswer = [&](const char* image, const char* text, float x, auto action) {
        QelPuzzleCustomButton* button = addScaledButton(
            image, engine::Vec2(origin.x + x * visible.width, origin.y + kButtonRowShare * visible.height),
            [this, action](QelPuzzleCustomButton* tapped) { return (this->*action)(tapped); },
            engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f, 0.5f - kAnswerImageAt));
        // The images carry no words: the answer is written on them, in the screens' fixed English.
        button->addLabel({text}, {kTitleFont}, {kAnswerTextSize}, {kAnswerTextColor});
        button->setLabelPosition(engine::Vec2(0.5f, 0.5f - kAnswerImageAt), kAnswerLabel);
        button->fitLabelToImage(kAnswerLabel);
        return button;
    };
    acceptButton_ = addAnswer("Privacy/accept.png", "ACCEPT", 0.725f, &QelPuzzlePrivacyScreen::acceptBtnAction);
    declineButton_ = addAnswer("Privacy/decline.png", "DECLINE", 0.275f, &QelPuzzlePrivacyScreen::declineBtnAction);
    // On a short screen (a tablet held upright) the row at 0.055 of the height would put the lower
    // edge of the images, drawn below the buttons' centres, off the screen: it rises just enough.
    const float imageDrop = (kAnswerImageAt + 0.5f) * acceptButton_->getContentSize().height * scale;
    const float lowest = origin.y + kScreenEdgeMargin + imageDrop;
    for (QelPuzzleCustomButton* button : {acceptButton_, declineButton_}) {
        button->setPositionY(std::max(button->getPositionY(), lowest));
    }
}

void QelPuzzlePrivacyScreen::handlePageLink(const std::string& url) {
    QelPuzzleExternalLink::open(url, texts_.title);
}

void QelPuzzlePrivacyScreen::enableBtns() {
    acceptButton_->setUserInteractionEnable(true);
    declineButton_->setUserInteractionEnable(true);
}

void QelPuzzlePrivacyScreen::disableBtns() {
    acceptButton_->setUserInteractionEnable(false);
    declineButton_->setUserInteractionEnable(false);
}
