// The desktop stand-in for the Java host.
#include "host/desktop/QelPuzzleDesktopHost.h"

#include "engine/base/Log.h"
#include "host/QelPuzzleHostCallbackRouter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <array>
#include <fstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Plays the Java host on a desktop: it logs each call the game makes, answers from scripted values
// or local defaults, and sends callbacks back through the router. setAnswer checks a value against
// the kind its method can give before storing it, so the bridge methods read stored strings
// without checking again. A stored answer wins over the machine's own data and the remembered
// login state. The call log, the answers and the login flags are used without a lock, so calls
// must come from one thread; only the router is reached from a second one.
enum class AnswerKind { None, Text, Boolean, LoginOutcome, SheetResult };

AnswerKind answerKind(QelPuzzleHostMethod method) {
    switch (method) {
    case QelPuzzleHostMethod::getAppName:
    case QelPuzzleHostMethod::getOSVersion:
    case QelPuzzleHostMethod::getDeviceName:
    case QelPuzzleHostMethod::getFBUserID:
        return AnswerKind::Text;
    case QelPuzzleHostMethod::currentInternetConnectionStatus:
    case QelPuzzleHostMethod::checkForLoggedIn:
    case QelPuzzleHostMethod::checkForDeclined:
        return AnswerKind::Boolean;
    case QelPuzzleHostMethod::loginFacebook:
        return AnswerKind::LoginOutcome;
    case QelPuzzleHostMethod::nativeShareMessage:
    case QelPuzzleHostMethod::nativeShareEMail:
        return AnswerKind::SheetResult;
    // A method not listed above lands here, so setAnswer refuses to script it until it is given a
    // kind.
    default:
        return AnswerKind::None;
    }
}

// The match is exact: "True" or "1" is refused for a Boolean. Readers compare with "true" alone,
// so such a value, once stored, would silently count as false.
bool acceptsValue(AnswerKind kind, std::string_view value) {
    switch (kind) {
    case AnswerKind::Text:
        return true;
    case AnswerKind::Boolean:
        return value == "true" || value == "false";
    case AnswerKind::LoginOutcome:
        return value == "success" || value == "failed" || value == "cancel";
    case AnswerKind::SheetResult:
        // "unavailable" means the request is not taken at all, while "false" means it was taken
        // and closed without success.
        return value == "true" || value == "false" || value == "unavailable";
    case AnswerKind::None:
        break;
    }
    return false;
}

struct CallbackEntry {
    std::string_view name;
    bool takesFlag;
    // A plain function pointer, so the table's lambdas must capture nothing; the router is passed
    // in instead.
    void (*fire)(QelPuzzleHostCallbackRouter& router, bool flag);
};

// The size must match the list: a larger one would leave entries with an empty name and a null
// function.
constexpr std::array<CallbackEntry, 8> kCallbacks{{
    {"onNetworkChange", true, [](QelPuzzleHostCallbackRouter& r, bool flag) { r.onNetworkChange(flag); }},
    {"onShareClosed", true, [](QelPuzzleHostCallbackRouter& r, bool flag) { r.onShareClosed(flag); }},
    {"onMailClosed", true, [](QelPuzzleHostCallbackRouter& r, bool flag) { r.onMailClosed(flag); }},
    {"onFacebookLoginSuccessfull", false,
     [](QelPuzzleHostCallbackRouter& r, bool) { r.onFacebookLoginSuccessfull(); }},
    {"onFacebookLoginFailed", false, [](QelPuzzleHostCallbackRouter& r, bool) { r.onFacebookLoginFailed(); }},
    {"onFacebookLoginCancel", false, [](QelPuzzleHostCallbackRouter& r, bool) { r.onFacebookLoginCancel(); }},
    {"onShareWithRewardCodeClosed", false,
     [](QelPuzzleHostCallbackRouter& r, bool) { r.onShareWithRewardCodeClosed(); }},
    {"handlePromptConsent", false, [](QelPuzzleHostCallbackRouter& r, bool) { r.handlePromptConsent(); }},
}};

// Percent-encodes everything but the unreserved characters (and those in `keep`), as mailto: wants.
std::string percentEncode(std::string_view text, std::string_view keep = {}) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would index
        // outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || keep.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            // High half first, then low: a space (0x20) becomes %20, and a two-byte UTF-8
            // character becomes two such groups.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

// Encoding the parts one by one keeps an & in the text from starting a new field: subject "Hi" and
// body "a&b" with no recipient give mailto:?subject=Hi&body=a%26b.
std::string mailtoLink(const std::string& recipient, const std::string& subject, const std::string& body) {
    return "mailto:" + percentEncode(recipient, "@") + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}

// Connected means some interface other than loopback is up and has an IPv4 or IPv6 address;
// whether anything can be reached through it is not tested.
bool machineHasNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        engine::Log::write("Desktop host: listing the network interfaces failed; reporting no connection");
        return false;
    }
    bool connected = false;
    // Each entry overwrites the result, so the loop has to stop at the first match or a later
    // entry would undo it.
    for (const ifaddrs* entry = list; entry != nullptr && !connected; entry = entry->ifa_next) {
        const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
        // An interface without an address is listed with a null ifa_addr, so the pointer is tested
        // before the family is read.
        const bool hasAddress = entry->ifa_addr != nullptr &&
                                (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        connected = up && hasAddress;
    }
    freeifaddrs(list);
    return connected;
}

utsname machineName() {
    utsname name{};
    if (uname(&name) != 0) {
        engine::Log::write("Desktop host: uname failed; device information is empty");
        // Zeroed fields read as empty strings, so callers can build their text without a check of
        // their own.
        return utsname{};
    }
    return name;
}

template <typename Writer>
void writeArgument(Writer& writer, const QelPuzzleDesktopHost::Argument& argument) {
    if (const int* number = std::get_if<int>(&argument)) {
        writer.Int(*number);
    } else {
        // An argument that is not an int is taken to be a string; std::get would throw on a
        // further alternative.
        const std::string& text = std::get<std::string>(argument);
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
}

}  // namespace

// Nothing is created on disk here; the folder and file appear with the first tracked event. The
// opener may be empty, which offer() tests.
QelPuzzleDesktopHost::QelPuzzleDesktopHost(std::filesystem::path dataDirectory, UrlOpenerHook openUrl)
    : analyticsFile_(std::move(dataDirectory) / "analytics.jsonl"), openUrl_(std::move(openUrl)) {}

void QelPuzzleDesktopHost::record(QelPuzzleHostMethod method, std::vector<Argument> args) {
    // Dropping the oldest entry before adding one keeps the log at the limit. One entry is added
    // per call, so testing for equality is enough.
    if (calls_.size() == kRecordedCallLimit) {
        calls_.pop_front();
    }
    calls_.push_back({describeHostMethod(method).name, std::move(args)});
}

// Null means nothing was scripted, which differs from a stored empty text. The pointer leads into
// answers_, so callers use it at once and don't keep it.
const std::string* QelPuzzleDesktopHost::answer(QelPuzzleHostMethod method) const {
    const auto found = answers_.find(method);
    return found == answers_.end() ? nullptr : &found->second;
}

// An empty result lets the caller fall back with value_or, which a plain false could not tell
// apart from a scripted "false".
std::optional<bool> QelPuzzleDesktopHost::booleanAnswer(QelPuzzleHostMethod method) const {
    if (const std::string* value = answer(method)) {
        return *value == "true";
    }
    return std::nullopt;
}

// A refused value leaves any earlier answer for the method in place; an accepted one replaces it.
bool QelPuzzleDesktopHost::setAnswer(const std::string& method, const std::string& value) {
    const std::optional<QelPuzzleHostMethod> known = findHostMethod(method);
    if (!known) {
        engine::Log::format("Desktop host: no host method %s; answer ignored", method.c_str());
        return false;
    }
    const AnswerKind kind = answerKind(*known);
    if (kind == AnswerKind::None) {
        engine::Log::format("Desktop host: %s takes no answer; ignored", method.c_str());
        return false;
    }
    if (!acceptsValue(kind, value)) {
        engine::Log::format("Desktop host: \"%s\" is not an answer %s can give; ignored", value.c_str(),
                            method.c_str());
        return false;
    }
    answers_[*known] = value;
    return true;
}

bool QelPuzzleDesktopHost::deliverCallback(const std::string& name, std::optional<bool> flag) {
    const CallbackEntry* entry = nullptr;
    for (const CallbackEntry& candidate : kCallbacks) {
        if (candidate.name == name) {
            entry = &candidate;
        }
    }
    if (entry == nullptr) {
        engine::Log::format("Desktop host: no host callback %s", name.c_str());
        return false;
    }
    // Refuses both mismatches: onNetworkChange without a flag, and onFacebookLoginFailed with one.
    if (entry->takesFlag != flag.has_value()) {
        engine::Log::format("Desktop host: %s %s", name.c_str(),
                            entry->takesFlag ? "needs true or false" : "takes no argument");
        return false;
    }
    QelPuzzleHostCallbackRouter& router = QelPuzzleHostCallbackRouter::getInstance();
    // Callbacks without an argument ignore this false.
    const bool value = flag.value_or(false);
    // The router runs this callback at once only on the main thread, so it is made from the
    // calling thread. The others come from a second thread, as they do from Java, and are queued.
    if (entry->name == "handlePromptConsent") {
        entry->fire(router, value);
    } else {
        // std::thread copies its arguments, so the router has to be wrapped in std::ref to arrive
        // as a reference.
        std::thread javaThread(entry->fire, std::ref(router), value);
        // After the join the router has the callback, but its effect waits for the next drain. The
        // true returned below therefore doesn't mean that a receiver has run.
        javaThread.join();
    }
    return true;
}

// Oldest call first, with integers left as JSON numbers: a call whose only argument is 0 has
// "args":[0]. Reading does not empty the log.
std::string QelPuzzleDesktopHost::getRecordedCallsJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const Call& call : calls_) {
        writer.StartObject();
        writer.Key("method");
        writer.String(call.method.c_str(), static_cast<rapidjson::SizeType>(call.method.size()));
        writer.Key("args");
        writer.StartArray();
        for (const Argument& argument : call.args) {
            writeArgument(writer, argument);
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    return {buffer.GetString(), buffer.GetSize()};
}

std::string QelPuzzleDesktopHost::getAppName() {
    record(QelPuzzleHostMethod::getAppName);
    const std::string* value = answer(QelPuzzleHostMethod::getAppName);
    return value != nullptr ? *value : "QelPuzzle";
}

std::string QelPuzzleDesktopHost::getOSVersion() {
    record(QelPuzzleHostMethod::getOSVersion);
    if (const std::string* value = answer(QelPuzzleHostMethod::getOSVersion)) {
        return *value;
    }
    const utsname name = machineName();
    // System name and release joined by a space, so "Linux" and "6.1.0" give "Linux 6.1.0".
    return std::string(name.sysname) + " " + name.release;
}

std::string QelPuzzleDesktopHost::getDeviceName() {
    record(QelPuzzleHostMethod::getDeviceName);
    if (const std::string* value = answer(QelPuzzleHostMethod::getDeviceName)) {
        return *value;
    }
    return std::string("Desktop ") + machineName().machine;
}

bool QelPuzzleDesktopHost::currentInternetConnectionStatus() {
    record(QelPuzzleHostMethod::currentInternetConnectionStatus);
    // A scripted answer wins over the real state, so a connected machine can play an offline one.
    return booleanAnswer(QelPuzzleHostMethod::currentInternetConnectionStatus).value_or(machineHasNetwork());
}

void QelPuzzleDesktopHost::loginFacebook(int mode) {
    record(QelPuzzleHostMethod::loginFacebook, {mode});
    const std::string* outcome = answer(QelPuzzleHostMethod::loginFacebook);
    const std::string* userId = answer(QelPuzzleHostMethod::getFBUserID);
    // A scripted outcome comes first; without one, a non-empty user id implies success. With id
    // "42" and no outcome the login succeeds, with id "42" and "cancel" it is cancelled, and with
    // neither it fails.
    const std::string result = outcome != nullptr ? *outcome
                               : (userId != nullptr && !userId->empty()) ? "success"
                                                                          : "failed";
    engine::Log::format("Desktop host: Facebook login (mode %d): %s", mode, result.c_str());
    QelPuzzleHostCallbackRouter& router = QelPuzzleHostCallbackRouter::getInstance();
    if (result == "success") {
        // The flags are set before the callback is handed over, so a receiver that asks
        // checkForLoggedIn or checkForDeclined sees the new state.
        loggedIn_ = true;
        declined_ = false;
        router.onFacebookLoginSuccessfull();
    } else if (result == "cancel") {
        // A cancel leaves loggedIn_ as it was, and a failure changes neither flag.
        declined_ = true;
        router.onFacebookLoginCancel();
    } else {
        router.onFacebookLoginFailed();
    }
}

bool QelPuzzleDesktopHost::checkForLoggedIn() {
    record(QelPuzzleHostMethod::checkForLoggedIn);
    return booleanAnswer(QelPuzzleHostMethod::checkForLoggedIn).value_or(loggedIn_);
}

bool QelPuzzleDesktopHost::checkForDeclined() {
    record(QelPuzzleHostMethod::checkForDeclined);
    return booleanAnswer(QelPuzzleHostMethod::checkForDeclined).value_or(declined_);
}

std::string QelPuzzleDesktopHost::getFBUserID() {
    record(QelPuzzleHostMethod::getFBUserID);
    const std::string* value = answer(QelPuzzleHostMethod::getFBUserID);
    // A login scripted as "success" does not create an id; this stays empty until one is scripted.
    return value != nullptr ? *value : std::string();
}

void QelPuzzleDesktopHost::inviteFriends() {
    record(QelPuzzleHostMethod::inviteFriends);
    engine::Log::write("Desktop host: friend invites are not available here");
}

// Empty when the request is not taken, otherwise the result the sheet closes with.
std::optional<bool> QelPuzzleDesktopHost::offer(QelPuzzleHostMethod method, const std::string& url) {
    const std::string* setting = answer(method);
    if (setting != nullptr && *setting == "unavailable") {
        engine::Log::format("Desktop host: %s is unavailable", describeHostMethod(method).name);
        return std::nullopt;
    }
    engine::Log::format("Desktop host: %s offers %s", describeHostMethod(method).name, url.c_str());
    // The opener is called even when a result is scripted; the script decides only what is
    // reported. With "false" stored, a link that did open still closes as false.
    const bool handedOver = openUrl_ && openUrl_(url);
    return setting != nullptr ? *setting == "true" : handedOver;
}

bool QelPuzzleDesktopHost::nativeShareMessage(const std::string& message, const std::string& subject) {
    record(QelPuzzleHostMethod::nativeShareMessage, {message, subject});
    // The two texts change places: this method takes the message first, mailtoLink the subject.
    const std::optional<bool> result = offer(QelPuzzleHostMethod::nativeShareMessage, mailtoLink("", subject, message));
    // The callback may follow only a request that was taken, because the caller waits for it
    // exactly when this method returns true.
    if (result) {
        QelPuzzleHostCallbackRouter::getInstance().onShareClosed(*result);
    }
    // Tells whether the request was taken, not how it ended: a sheet closed with false still
    // returns true.
    return result.has_value();
}

bool QelPuzzleDesktopHost::nativeShareEMail(const std::string& recipient, const std::string& subject,
                                            const std::string& body) {
    record(QelPuzzleHostMethod::nativeShareEMail, {recipient, subject, body});
    const std::optional<bool> result = offer(QelPuzzleHostMethod::nativeShareEMail, mailtoLink(recipient, subject, body));
    if (result) {
        QelPuzzleHostCallbackRouter::getInstance().onMailClosed(*result);
    }
    // As with sharing, a mail closed with false was still taken, so the result itself travels only
    // in onMailClosed.
    return result.has_value();
}

void QelPuzzleDesktopHost::requestUserData() {
    record(QelPuzzleHostMethod::requestUserData);
    engine::Log::write("Desktop host: no ad data is held here");
}

void QelPuzzleDesktopHost::notifyConsent(int consent) {
    record(QelPuzzleHostMethod::notifyConsent, {consent});
    engine::Log::format("Desktop host: ads consent %d", consent);
}

// Appends one JSON object per line. The writer escapes line breaks inside the texts, so an event
// can't spill onto a second line.
void QelPuzzleDesktopHost::trackEvent(const std::string& name, const std::string& value, int kind) {
    record(QelPuzzleHostMethod::trackEvent, {name, value, kind});
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("name");
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("value");
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    writer.Key("kind");
    writer.Int(kind);
    writer.EndObject();

    std::error_code error;
    // The error is not looked at: if the folder can't be made, opening the file fails and the
    // check below logs it.
    std::filesystem::create_directories(analyticsFile_.parent_path(), error);
    std::ofstream file(analyticsFile_, std::ios::app | std::ios::binary);
    file << buffer.GetString() << '\n';
    // Small writes stay in the stream's buffer, so without the flush a full disk would go
    // unnoticed by the check that follows.
    file.flush();
    if (!file) {
        engine::Log::format("Desktop host: could not append the event \"%s\" to %s", name.c_str(),
                            analyticsFile_.string().c_str());
    }
}

// There is no loading screen to drop here, so the call leaves only its entry in the log.
void QelPuzzleDesktopHost::dismissLoader() {
    record(QelPuzzleHostMethod::dismissLoader);
}
