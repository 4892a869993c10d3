// The web-view and audio script commands of the headless runner.
#include "engine/backends/headless/PlatformScriptCommands.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/backends/headless/RecordingAudioEngine.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Services.h"
#include "engine/platform/WebView.h"

namespace engine {

// Registers two script commands whose handlers return nullopt on success or a message saying why
// they failed. One hands a URL to the current web view, the other prints as JSON the audio files
// recorded since its last run. The audio handler keeps a reference to the runner, which must
// therefore outlive it.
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
    // The count sits behind a shared pointer so that copies of this handler advance the same
    // count, and so that its const call operator can change it.
    runner.registerCommand("dump audio", [&runner, alreadyShown = std::make_shared<std::size_t>(0)](
                                             const std::vector<std::string>& arguments) -> std::optional<std::string> {
        if (!arguments.empty()) {
            return "expected: dump audio";
        }
        // Looked up on each run, so the engine in place at that moment decides.
        const auto* recording = dynamic_cast<const RecordingAudioEngine*>(&Services::audio());
        if (recording == nullptr) {
            return "the audio engine in place does not record what it plays";
        }
        const std::vector<std::string> files = recording->playedFiles();
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartArray();
        // With 3 files shown and 5 recorded, entries 3 and 4 are printed; if the list has shrunk
        // to 2, the start is held at 2 and the array is empty.
        for (std::size_t i = std::min(*alreadyShown, files.size()); i < files.size(); ++i) {
            writer.String(files[i].c_str(), static_cast<rapidjson::SizeType>(files[i].size()));
        }
        writer.EndArray();
        *alreadyShown = files.size();
        runner.out() << "dump audio " << buffer.GetString() << '\n';
        return std::nullopt;
    });
}

}  // namespace engine
