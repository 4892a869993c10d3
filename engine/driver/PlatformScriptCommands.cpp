// The web-view, network-wait and audio script commands of the headless runner.
#include "engine/driver/PlatformScriptCommands.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "engine/platform/Services.h"
#include "engine/platform/WebView.h"

namespace engine {
namespace {

// Answers are waited for in slices, so that the deadline is kept even while none comes.
constexpr std::chrono::milliseconds kWaitSlice{50};

// Runs frames and real time side by side until no HTTP request is pending or announced. The
// deadline is measured on the steady clock, because frames advance only virtual time and would say
// nothing about how long an answer really takes. Returns a message when the time is up, nullopt
// when all is delivered.
std::optional<std::string> waitNetwork(TestDriver& driver, double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // A frame first: what the script did last may only send its request in the next frame.
    driver.advanceFrames(1);
    // The condition is tested before the deadline, so answers that finish the last request count
    // as success even if the time ran out meanwhile. With 0 seconds the first frame still runs,
    // and anything pending after it is an error at once.
    while (Services::hasPendingResponses() || Services::hasAnnouncedRequests()) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            std::array<char, 96> message{};
            std::snprintf(message.data(), message.size(), "HTTP requests still pending after %g s", seconds);
            return std::string(message.data());
        }
        // No sleep here: waiting in real time would not bring the request any nearer. The deadline
        // check above still bounds these frames.
        if (!Services::hasPendingResponses()) {
            // Only announced: the work that makes the request runs on virtual time.
            driver.advanceFrames(1);
            continue;
        }
        // Casting to milliseconds rounds down, so the added millisecond keeps a short remainder
        // from becoming a wait of zero and a busy loop. With 0.4 ms left the wait is 1 ms; with 3
        // s left it is 50 + 1 ms.
        const auto slice = std::min<Clock::duration>(deadline - now, kWaitSlice);
        if (Services::http().waitForResponses(std::chrono::duration_cast<std::chrono::milliseconds>(slice) +
                                              std::chrono::milliseconds(1))) {
            // Only a wait that brought answers runs a frame; a slice that passes without any
            // leaves virtual time where it was.
            driver.advanceFrames(1);
        }
    }
    // When nothing was ever pending, the command therefore advances exactly two frames: the one
    // before the loop and this one.
    driver.advanceFrames(1);
    return std::nullopt;
}

}  // namespace

// The handlers that print or advance frames keep a reference to the runner, so it must stay in
// place for as long as they can be called. A text returned by a handler ends the script as an
// error; nullopt lets it go on.
void registerPlatformScriptCommands(ScriptRunner& runner) {
    runner.registerCommand("webview-callback",
                           [](const std::vector<std::string>& arguments) -> std::optional<std::string> {
                               if (arguments.size() != 1) {
                                   return "expected: webview-callback URL";
                               }
                               // Looked up at each call, since the view on the stage may differ
                               // from one script line to the next.
                               WebView* view = WebView::getCurrent();
                               if (view == nullptr) {
                                   return "no web view is on the stage";
                               }
                               // Checked before the link is handled, so a URL of another scheme
                               // has no effect on the view and the message names the scheme to
                               // use.
                               if (!view->usesScriptScheme(arguments[0])) {
                                   return "the web view's script scheme is \"" +
                                          view->getJavascriptInterfaceScheme() + "\"";
                               }
                               view->handleLink(arguments[0]);
                               return std::nullopt;
                           });
    runner.registerCommand("wait-network",
                           [&runner](const std::vector<std::string>& arguments) -> std::optional<std::string> {
                               if (arguments.size() > 1) {
                                   return "expected: wait-network [SECONDS]";
                               }
                               double seconds = kWaitNetworkSeconds;
                               if (!arguments.empty()) {
                                   // parseNumber refuses infinity and NaN, so only a finite value
                                   // reaches the deadline arithmetic. Zero is accepted.
                                   const std::optional<double> given = ScriptRunner::parseNumber(arguments[0]);
                                   if (!given || *given < 0.0) {
                                       return "SECONDS is a number of at least 0, not \"" + arguments[0] + "\"";
                                   }
                                   seconds = *given;
                               }
                               return waitNetwork(runner.driver(), seconds);
                           });
    // The count of files already shown lives behind a shared pointer: copies of the handler then
    // share one count, and the lambda can change it without being mutable. It starts at 0, so the
    // first dump also lists what was played before this registration.
    runner.registerCommand("dump audio", [&runner, alreadyShown = std::make_shared<std::size_t>(0)](
                                             const std::vector<std::string>& arguments) -> std::optional<std::string> {
        if (!arguments.empty()) {
            return "expected: dump audio";
        }
        const auto* recording = dynamic_cast<const RecordingAudioEngine*>(&Services::audio());
        if (recording == nullptr) {
            return "the audio engine in place does not record what it plays";
        }
        const std::vector<std::string> files = recording->playedFiles();
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartArray();
        // The list can be shorter than the count if it was emptied or another engine was
        // installed. With 5 shown and 3 files now, the loop starts at 3 and prints an empty array;
        // the count then becomes 3.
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
