// The process-wide application facade: the delegate, the device language and the app version.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/ApplicationDelegate.h"

namespace engine {

enum class LanguageType { English, Spanish, German, French, Swedish, Other };

// The backend (or a command line) fills in language and version, then calls launch(); later it
// reports background, foreground and a loss of focus through here, so every way in reaches the
// delegate the same way and the rules that hold on every platform are applied once, here.
// Main thread only.
class Application {
public:
    static Application& getInstance();

    // Not owned; the delegate must outlive its registration (set nullptr before destroying it).
    void setDelegate(ApplicationDelegate* delegate);
    ApplicationDelegate* getDelegate() const { return delegate_; }

    // Asks the delegate for its context attributes, then launches it. False without a delegate.
    bool launch();
    // The attributes the delegate asked for at launch (defaults before).
    const ContextAttributes& getContextAttributes() const { return contextAttributes_; }

    // Every finger that is down is cancelled first (its gesture cannot go on unseen), then the
    // delegate hears of it.
    void enterBackground();
    void enterForeground();
    // The app stays in the foreground but no longer gets input (a window losing focus): every
    // finger that is down is cancelled, as its end would never arrive.
    void loseFocus();

    // Two-letter ISO 639-1 code ("en", "de", ...); the enumeration follows it (Other for codes
    // outside it). A locale such as "de_DE.UTF-8" or "sv-SE" is reduced to its language; an empty or
    // unreadable code falls back to "en".
    void setCurrentLanguageCode(std::string_view code);
    const std::string& getCurrentLanguageCode() const { return languageCode_; }
    LanguageType getCurrentLanguage() const { return language_; }

    void setVersion(std::string version) { version_ = std::move(version); }
    const std::string& getVersion() const { return version_; }

    // Screen density in dots per inch, for turning finger distances into physical lengths; the
    // backend sets it. Default 160. A value that is not positive is logged and ignored.
    void setScreenDpi(float dpi);
    float getScreenDpi() const { return screenDpi_; }

    // Forgets the delegate and restores English, version "1.0", 160 dpi and default attributes (for
    // tests).
    void reset();

private:
    Application() = default;
    static void cancelAllFingers();

    ApplicationDelegate* delegate_ = nullptr;
    ContextAttributes contextAttributes_;
    std::string languageCode_ = "en";
    LanguageType language_ = LanguageType::English;
    std::string version_ = "1.0";
    float screenDpi_ = 160.0f;
};

}  // namespace engine
