// The popup that shows the publisher's other games as a web page over the whole screen.
#pragma once

#include <cstddef>
#include <string>

#include "src/popups/QelPuzzlePopupBase.h"

namespace engine {
class WebView;
}

// No panel, title or close button: the page fills the visible area and closes the popup by calling
// back "back" through its script scheme; the back key closes it too. Fades in and out.
class QelPuzzleMoreAppsPopup : public QelPuzzlePopupBase {
public:
    // The page's callbacks are the scheme (8 characters, a setting agreed with the page) and a colon,
    // followed by what the page asks for.
    static constexpr std::size_t kCallbackPrefixLength = 9;

    // What a script callback asks for.
    struct CallbackRequest {
        enum class Kind { Ignore, Close, Open };
        Kind kind = Kind::Ignore;
        // The link to open, for Open.
        std::string url;
    };
    // A URL shorter than the prefix is ignored; the rest after it closes the popup when it is
    // exactly "back", and is a link to open otherwise.
    static CallbackRequest readCallback(const std::string& url);
    // The page: https from the more-apps host, "index1.html?app=" + the package id.
    static std::string pageURL(const std::string& host, const std::string& packageId);

    // Made by the popup manager with plain new.
    QelPuzzleMoreAppsPopup();

    void addUIDetails() override;
    void backButtonCallback(engine::Ref* object) override;
    // What the page's script callback does with `url`: close, open the link outside the game (web and
    // mail links only), or nothing.
    void handleCallback(const std::string& url);

    engine::WebView* getWebView() const { return webView_; }

private:
    engine::WebView* webView_ = nullptr;
};
