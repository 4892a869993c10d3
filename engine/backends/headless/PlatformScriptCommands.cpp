// The web-view script command of the headless runner.
#include "engine/backends/headless/PlatformScriptCommands.h"

#include "engine/driver/ScriptRunner.h"
#include "engine/platform/WebView.h"

namespace engine {

void registerPlatformScriptCommands(ScriptRunner& runner) {
    runner.registerCommand("webview-callback",
                           [](const std::vector<std::string>& arguments) -> std::optional<std::string> {
                               if (arguments.size() != 1) {
                                   return "expected: webview-callback URL";
                               }
                               WebView* view = WebView::getCurrent();
                               if (view == nullptr) {
                                   return "no web view is on the stage";
                               }
                               if (!view->usesScriptScheme(arguments[0])) {
                                   return "the web view's script scheme is \"" +
                                          view->getJavascriptInterfaceScheme() + "\"";
                               }
                               view->handleLink(arguments[0]);
                               return std::nullopt;
                           });
}

}  // namespace engine
