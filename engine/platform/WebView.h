// A node that stands for a web page: it loads an address, routes links of its script scheme to a
// callback, and, having no browser engine inside, shows the address and opens it in the system
// browser when clicked.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Label;

// Drawn as a panel over its content size (white unless the background is transparent) with the
// page address centred in it. A tap inside the panel opens the page through the current URL opener
// and is not passed to nodes behind. The page "finishes loading" one frame after loadURL, while
// the view is on the stage.
class WebView : public Node {
public:
    // Both receive the view and the URL.
    using Callback = std::function<void(WebView* sender, const std::string& url)>;

    static WebView* create();
    ~WebView() override;

    void loadURL(const std::string& url);
    // The address last loaded ("" before any).
    const std::string& getURL() const { return url_; }

    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }
    void setBackgroundTransparent(bool transparent) { backgroundTransparent_ = transparent; }
    bool isBackgroundTransparent() const { return backgroundTransparent_; }

    // Links whose scheme (before the first ':', compared without case) is `scheme` are not followed
    // but handed to the script callback with the whole URL. "" routes nothing.
    void setJavascriptInterfaceScheme(const std::string& scheme) { scheme_ = scheme; }
    const std::string& getJavascriptInterfaceScheme() const { return scheme_; }
    void setOnJSCallback(Callback callback) { onJSCallback_ = std::move(callback); }
    void setOnDidFinishLoading(Callback callback) { onDidFinishLoading_ = std::move(callback); }

    // Whether `url` has the interface scheme (and so goes to the script callback).
    bool usesScriptScheme(const std::string& url) const;
    // A link the page follows: true when it went to the script callback (its scheme is the
    // interface scheme), false when it was loaded in the view instead.
    bool handleLink(const std::string& url);
    // Hands the loaded page to the URL opener (what a tap does); false when there is no page or
    // the opener refused it.
    bool openInBrowser();

    // The view that entered the stage last and is still on it (the one scripts talk to), or null.
    static WebView* getCurrent();

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    void visit(CommandList& commands, const AffineTransform& parentToWorld) override;
    void draw(CommandList& commands, const AffineTransform& nodeToWorld) override;

protected:
    WebView();

private:
    void layoutAddress();
    bool containsWorldPoint(const Vec2& world) const;

    std::string url_;
    std::string scheme_;
    bool scalesPageToFit_ = false;
    bool backgroundTransparent_ = false;
    Callback onJSCallback_;
    Callback onDidFinishLoading_;
    Label* address_ = nullptr;  // a child: the tree owns it
};

}  // namespace engine
