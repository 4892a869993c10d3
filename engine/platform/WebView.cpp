// The web view node: a clickable panel with the page address, script-scheme routing and load callbacks.
#include "engine/platform/WebView.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/Services.h"
#include "engine/render/CommandList.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {

// Stands in for a web page with a panel and a label showing the address. loadURL stores the
// address, lays the label out and schedules the finished callback; handleLink either passes a link
// to the script callback or loads it. A tap that starts and ends inside the panel sends the
// address to the installed URL opener. onEnter and onExit maintain a shared list of the views on
// the stage, from which getCurrent takes the newest.
constexpr float kAddressPointSize = 22.0f;
constexpr float kMargin = 24.0f;
const Color4B kPanelColor{255, 255, 255, 255};
const Color4B kAddressColor{70, 70, 70, 255};

// Views on the stage in the order they entered it.
std::vector<WebView*>& viewsOnStage() {
    static std::vector<WebView*> views;
    return views;
}

// Requiring the first colon to sit exactly at scheme.size() makes both ranges equally long, so
// std::equal cannot run past the URL. With scheme "game", "GAME:run" matches and "games:run" does
// not. The scheme is given without its colon.
bool sameSchemeIgnoringCase(const std::string& url, const std::string& scheme) {
    const std::size_t colon = url.find(':');
    if (scheme.empty() || colon != scheme.size()) {
        return false;
    }
    return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

WebView* WebView::create() {
    auto* view = new WebView();
    view->autorelease();
    return view;
}

WebView::WebView() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    address_ = Label::createWithSystemFont("", "", kAddressPointSize, Size::ZERO, TextHAlignment::Center,
                                           TextVAlignment::Center);
    address_->setTextColor(kAddressColor);
    addChild(address_);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from nodes behind; a touch
    // outside the panel is left to them.
    listener->onTouchBegan = [this](Touch* touch, Event*) { return containsWorldPoint(touch->getLocation()); };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // Tested again on release, so a press that slides off the panel opens nothing.
        if (containsWorldPoint(touch->getLocation())) {
            openInBrowser();
        }
    };
    getEventDispatcher()->addListener(listener, this);
}

// onExit normally removes the view already; erasing here as well keeps getCurrent from returning a
// destroyed view, and does nothing when it is not listed.
WebView::~WebView() { std::erase(viewsOnStage(), this); }

void WebView::loadURL(const std::string& url) {
    // Must be set before layoutAddress, which takes the label's text from url_.
    url_ = url;
    Log::format("WebView: load %s", url.c_str());
    layoutAddress();
    scheduleOnce(
        [this](float) {
            // Both the handler and the address are read when the timer fires, so a handler set
            // right after loadURL is still called, and a second loadURL before then means the
            // newer address is reported.
            if (onDidFinishLoading_) {
                onDidFinishLoading_(this, url_);
            }
        },
        0.0f, "didFinishLoading");
}

bool WebView::usesScriptScheme(const std::string& url) const { return sameSchemeIgnoringCase(url, scheme_); }

bool WebView::handleLink(const std::string& url) {
    if (!usesScriptScheme(url)) {
        loadURL(url);
        return false;
    }
    // A link with the script scheme counts as handled even when no callback is set; it is not
    // loaded as a page.
    if (onJSCallback_) {
        onJSCallback_(this, url);
    }
    return true;
}

bool WebView::openInBrowser() {
    return !url_.empty() && Services::urlOpener().openURL(url_);
}

WebView* WebView::getCurrent() {
    const auto& views = viewsOnStage();
    return views.empty() ? nullptr : views.back();
}

void WebView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layoutAddress();
}

void WebView::layoutAddress() {
    // The label pointer is null until the constructor has created it.
    if (address_ == nullptr) {
        return;
    }
    const Size& size = getContentSize();
    // The floor of 1 keeps the line width positive in narrow views: a width of 600 leaves 552
    // between the margins, but 30 would give -18.
    address_->setMaxLineWidth(std::max(1.0f, size.width - 2 * kMargin));
    address_->setString(url_);
    address_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

bool WebView::containsWorldPoint(const Vec2& world) const {
    // Testing in the node's own space takes its position, scale and rotation into account. The
    // edges count as inside.
    const Vec2 local = convertToNodeSpace(world);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void WebView::onEnter() {
    Node::onEnter();
    // Appending makes this the current view; one that leaves and enters again moves to the end.
    viewsOnStage().push_back(this);
}

void WebView::onExit() {
    std::erase(viewsOnStage(), this);
    Node::onExit();
}

void WebView::visit(CommandList& commands, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    // Like a real page, nothing of the view is drawn outside its own rectangle.
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    Rect clip = nodeToWorld.apply(Rect(Vec2::ZERO, getContentSize()));
    // Intersecting with the scissor already in force keeps the view inside a clipping ancestor,
    // which its own rectangle might reach beyond.
    if (const auto outer = commands.currentScissor()) {
        clip = clip.intersection(*outer);
    }
    commands.pushScissor(clip);
    // Takes the parent's transform, not nodeToWorld, which already includes this node's own. The
    // push and pop must stay paired around it, or the clip would carry over to nodes drawn later.
    Node::visit(commands, parentToWorld);
    commands.popScissor();
}

void WebView::draw(CommandList& commands, const AffineTransform& nodeToWorld) {
    if (backgroundTransparent_) {
        return;
    }
    // The displayed opacity is multiplied into the panel's alpha by hand, because the command
    // carries just a finished colour.
    commands.add(SolidQuadCommand{getContentSize(), nodeToWorld,
                                  Color4B(kPanelColor.rgb(), multiply(kPanelColor.a, getDisplayedOpacity()))});
}

}  // namespace engine
