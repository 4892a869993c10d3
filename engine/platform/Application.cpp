// Application facade: forwards lifecycle calls to the delegate, applies the rules every platform
// shares, and keeps device facts.
#include "engine/platform/Application.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Stands between a platform backend and the app's delegate, with its state in one instance built
// on first use. The delegate must be set before launch(). Going to the background and losing focus
// both cancel held fingers through the director's event dispatcher. The language setter cuts a
// locale down to its code and matches that against the table below.
struct LanguageEntry {
    std::string_view code;
    LanguageType type;
};

constexpr std::array<LanguageEntry, 5> kLanguages{{
    {"en", LanguageType::English},
    {"es", LanguageType::Spanish},
    {"de", LanguageType::German},
    {"fr", LanguageType::French},
    {"sv", LanguageType::Swedish},
}};

}  // namespace

Application& Application::getInstance() {
    static Application instance;
    return instance;
}

void Application::setDelegate(ApplicationDelegate* delegate) {
    delegate_ = delegate;
}

bool Application::launch() {
    if (delegate_ == nullptr) {
        Log::write("Application: launch without a delegate");
        return false;
    }
    // Stored before the delegate launches, so getContextAttributes() already returns the requested
    // values inside applicationDidFinishLaunching().
    contextAttributes_ = delegate_->initGLContextAttrs();
    return delegate_->applicationDidFinishLaunching();
}

void Application::enterBackground() {
    cancelAllFingers();
    if (delegate_ != nullptr) {
        delegate_->applicationDidEnterBackground();
    }
}

void Application::enterForeground() {
    if (delegate_ != nullptr) {
        delegate_->applicationWillEnterForeground();
    }
}

void Application::loseFocus() {
    cancelAllFingers();
}

void Application::cancelAllFingers() {
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
}

void Application::setCurrentLanguageCode(std::string_view code) {
    std::string language;
    for (const char c : code) {
        // The cast matters because isalpha is undefined for negative char values other than EOF.
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
            break;
        }
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // "de_DE.UTF-8" stops at the underscore and gives "de"; "C" and "eng" have the wrong length
    // and become "en".
    if (language.size() != 2) {
        Log::format("Application: unreadable language code \"%s\", using en", Log::escaped(code).c_str());
        language = "en";
    }
    languageCode_ = language;
    // Stands unless the table matches: "it" is kept as the code but reported as Other.
    language_ = LanguageType::Other;
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.code == languageCode_) {
            language_ = entry.type;
        }
    }
}

void Application::setScreenDpi(float dpi) {
    // The negated test also rejects NaN, which dpi <= 0 would let through.
    if (!(dpi > 0.0f)) {
        Log::format("Application: screen density %g dpi ignored", static_cast<double>(dpi));
        return;
    }
    screenDpi_ = dpi;
}

void Application::reset() {
    delegate_ = nullptr;
    contextAttributes_ = {};
    languageCode_ = "en";
    language_ = LanguageType::English;
    version_ = "1.0";
    screenDpi_ = 160.0f;
}

}  // namespace engine
