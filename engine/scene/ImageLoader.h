// The thread that decodes image files for the texture cache.
#pragma once

#include "engine/platform/ImageDecoder.h"
#include "engine/render/Image.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Knows nothing of textures: jobs come in with an id, pictures go out with it, and the owner matches
// them up on its own thread, so nothing the main thread owns is touched here. Jobs run one at a time
// in the order submitted. Every public member is for the owner's thread; the worker only runs run().
class ImageLoader {
public:
    struct Finished {
        std::uint64_t id = 0;
        std::optional<Image> image;  // nullopt when the decode failed
        std::string error;
    };

    // Starts the thread.
    ImageLoader();
    // Drops the queued jobs, lets the one being decoded finish and joins the thread.
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // A null decoder makes the job fail.
    void submit(std::uint64_t id, std::string path, std::shared_ptr<const ImageDecoder> decoder);
    // The jobs finished since the last call, in the order they finished.
    std::vector<Finished> takeFinished();
    // Blocks until every job submitted so far has finished (taken or not).
    void waitUntilIdle();
    // Forgets the queued jobs and every result not yet taken; a job being decoded still finishes.
    void cancelAll();

    // What the thread has done since it started: decodes finished and the CPU time it spent in them.
    struct Work {
        std::uint64_t decodes = 0;
        double cpuSeconds = 0.0;
    };
    Work work();

private:
    struct Job {
        std::uint64_t id;
        std::string path;
        std::shared_ptr<const ImageDecoder> decoder;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable jobsChanged_;
    std::condition_variable idle_;
    std::deque<Job> queue_;            // guarded by mutex_
    std::vector<Finished> finished_;   // guarded by mutex_
    bool decoding_ = false;            // guarded by mutex_
    bool stopping_ = false;            // guarded by mutex_
    Work work_;                        // guarded by mutex_
    std::thread thread_;
};

}  // namespace engine
