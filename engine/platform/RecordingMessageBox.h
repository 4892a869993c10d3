// A message box that shows nothing and keeps what it was asked to show, for tests and the headless runner.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/MessageBox.h"

namespace engine {

class RecordingMessageBox : public MessageBox {
public:
    struct Shown {
        std::string message;
        std::string title;
    };

    // Logs the text too, so script runs show it in their log.
    void show(const std::string& message, const std::string& title) override;

    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
};

}  // namespace engine
