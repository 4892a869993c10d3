// What the terms and ads-consent screens share: the title, the page in a web view, the footer text
// and the accept and decline buttons.
#pragma once

#include <string>

#include "engine/base/Types.h"

#include "src/menus/QelPuzzlePlainMenu.h"

namespace engine {
class Label;
class WebView;
}  // namespace engine

class QelPuzzleCustomButton;

// The texts are fixed English. The page comes over HTTPS from the terms host (a setting); its links
// with the "http" scheme are not followed in the view but opened outside the game (web and mail links
// only). Both buttons are off while the side menu moves in.
class QelPuzzlePrivacyScreen : public QelPuzzlePlainMenu {
public:
    static constexpr const char* kTitleFont = "Roboto-Bold.ttf";
    static constexpr const char* kLinkScheme = "http";

    void addUI() override;
    virtual bool acceptBtnAction(QelPuzzleCustomButton* button) = 0;
    virtual bool declineBtnAction(QelPuzzleCustomButton* button) = 0;
    void enableBtns() override;
    void disableBtns() override;

    // What the page's script callback does: the link opened outside the game, or refused (logged).
    void handlePageLink(const std::string& url);

    QelPuzzleCustomButton* getAcceptButton() const { return acceptButton_; }
    QelPuzzleCustomButton* getDeclineButton() const { return declineButton_; }
    engine::WebView* getWebView() const { return webView_; }

protected:
    struct Texts {
        const char* title;
        const char* footer;
        // The page's path on the terms host.
        const char* page;
        // The web view is this much shorter than on the terms screen.
        float webViewShortening;
    };
    QelPuzzlePrivacyScreen(enumSceneTypes type, Texts texts);

    // Called by addUI once the title is placed at `titleAt`, before the web view: the consent
    // screen's line under its title.
    virtual void addBelowTitle(const engine::Vec2& titleAt) { (void)titleAt; }
    // A text in the footer's font, size and colour, centred at `position`, kept inside the screen.
    engine::Label* addScreenText(const char* text, const engine::Vec2& position);

private:
    Texts texts_;
    QelPuzzleCustomButton* acceptButton_ = nullptr;
    QelPuzzleCustomButton* declineButton_ = nullptr;
    engine::WebView* webView_ = nullptr;
};
