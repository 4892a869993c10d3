// Records message boxes instead of showing them.
#include "engine/platform/RecordingMessageBox.h"

#include "engine/base/Log.h"

namespace engine {

void RecordingMessageBox::show(const std::string& message, const std::string& title) {
    Log::format("Message box \"%s\": %s", title.c_str(), message.c_str());
    shown_.push_back({message, title});
}

}  // namespace engine
