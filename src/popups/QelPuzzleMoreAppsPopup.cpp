// The more-apps page and its script callbacks.
#include "src/popups/QelPuzzleMoreAppsPopup.h"

#include "engine/platform/WebView.h"
#include "engine/scene/Director.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/services/QelPuzzleExternalLink.h"
#include "src/services/QelPuzzleSettings.h"

// Shows a web page as a popup and turns the page's script callbacks into actions. The constructor
// builds the frame without a panel, and addUIDetails then sets up the web view and loads the
// address made by pageURL. Callbacks arrive in handleCallback, which has readCallback sort them
// and then acts on the kind it returns.
QelPuzzleMoreAppsPopup::CallbackRequest QelPuzzleMoreAppsPopup::readCallback(const std::string& url) {
    if (url.size() < kCallbackPrefixLength) {
        return {};
    }
    std::string rest = url.substr(kCallbackPrefixLength);
    if (rest == "back") {
        return {CallbackRequest::Kind::Close, {}};
    }
    return {CallbackRequest::Kind::Open, std::move(rest)};
}

// The path brings its own slash, so `host` is expected without one at its end.
std::string QelPuzzleMoreAppsPopup::pageURL(const std::string& host, const std::string& packageId) {
    return host + "/index1.html?app=" + packageId;
}

QelPuzzleMoreAppsPopup::QelPuzzleMoreAppsPopup() {
    initBaseWithoutPanel(POPUP_MORE_APPS, POPUP_ANIM_FADE);
}

void QelPuzzleMoreAppsPopup::addUIDetails() {
    const QelPuzzleSettings& settings = QelPuzzleSettings::current();
    webView_ = engine::WebView::create();
    webView_->setContentSize(engine::Director::getInstance()->getVisibleSize());
    // The popup has no size: its origin is its centre, where the popup manager places it.
    webView_->setPosition(engine::Vec2::ZERO);
    webView_->setScalesPageToFit(true);
    // The scheme and the callback are in place before loading starts, so that a page calling back
    // early is heard.
    webView_->setJavascriptInterfaceScheme(settings.moreAppsCallbackScheme);
    webView_->setOnJSCallback([this](engine::WebView*, const std::string& url) { handleCallback(url); });
    webView_->loadURL(pageURL(settings.moreAppsHost, settings.moreAppsPackageId));
    addChild(webView_);
}

void QelPuzzleMoreAppsPopup::backButtonCallback(engine::Ref*) {
    QelPuzzlePopupManager::create()->removePopup(true);
}

void QelPuzzleMoreAppsPopup::handleCallback(const std::string& url) {
    const CallbackRequest request = readCallback(url);
    // Opening a link leaves the popup up, so the player comes back to the page.
    switch (request.kind) {
        case CallbackRequest::Kind::Close:
            QelPuzzlePopupManager::create()->removePopup(true);
            break;
        case CallbackRequest::Kind::Open:
            QelPuzzleExternalLink::open(request.url, "More apps");
            break;
        case CallbackRequest::Kind::Ignore:
            break;
    }
}
