// A URL opener that opens nothing and keeps the URLs it accepted, for tests and the headless runner.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

class RecordingUrlOpener : public UrlOpener {
public:
    // Applies the common URL check (refused URLs are logged, not kept) and records the rest.
    bool openURL(const std::string& url) override;

    const std::vector<std::string>& openedURLs() const { return opened_; }
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
