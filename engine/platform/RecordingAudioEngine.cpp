// Records audio calls instead of making sound.
#include "engine/platform/RecordingAudioEngine.h"

namespace engine {

// The file is not looked up, so a missing one is recorded like any other. The remaining fields
// keep their defaults.
void RecordingAudioEngine::preload(const std::string& file) {
    records_.push_back({Call::Preload, file});
}

// Ids run on across end() and clear(), neither of which resets nextId_: after one play and a
// clear(), the next play returns 2.
int RecordingAudioEngine::play(const std::string& file, bool loop, float volume) {
    const int id = nextId_++;
    records_.push_back({Call::Play, file, loop, volume, id});
    return id;
}

void RecordingAudioEngine::stopAll() { records_.push_back({Call::StopAll, {}}); }
void RecordingAudioEngine::pauseAll() { records_.push_back({Call::PauseAll, {}}); }
void RecordingAudioEngine::resumeAll() { records_.push_back({Call::ResumeAll, {}}); }
void RecordingAudioEngine::end() { records_.push_back({Call::End, {}}); }

// Repeated plays appear once per call, and files that were only preloaded are left out.
std::vector<std::string> RecordingAudioEngine::playedFiles() const {
    std::vector<std::string> files;
    for (const Record& record : records_) {
        if (record.call == Call::Play) {
            files.push_back(record.file);
        }
    }
    return files;
}

}  // namespace engine
