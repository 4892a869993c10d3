// An audio engine that plays nothing and keeps every call, for tests and the headless runner.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"

namespace engine {

class RecordingAudioEngine : public AudioEngine {
public:
    enum class Call { Preload, Play, StopAll, PauseAll, ResumeAll, End };

    struct Record {
        Call call;
        std::string file;     // Preload and Play only
        bool loop = false;    // Play only
        float volume = 0.0f;  // Play only, as passed in
        int id = kInvalidAudioId;  // Play only: the id handed back
    };

    void preload(const std::string& file) override;
    // Every play succeeds with the next id, counting from 1.
    int play(const std::string& file, bool loop, float volume) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void end() override;

    const std::vector<Record>& records() const { return records_; }
    // The files of the Play records, in order.
    std::vector<std::string> playedFiles() const;
    void clear() { records_.clear(); }

private:
    std::vector<Record> records_;
    int nextId_ = 1;
};

}  // namespace engine
