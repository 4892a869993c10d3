// A worker thread with a queue of image files to decode.
#include "engine/scene/ImageLoader.h"

#include <ctime>
#include <utility>

namespace engine {

namespace {

// The CPU time of the calling thread, so that what the decodes cost is counted apart from waiting.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

// thread_ is declared last in the class, so the mutex, queue and flags are already constructed
// when run() starts using them.
ImageLoader::ImageLoader() : thread_([this] { run(); }) {}

ImageLoader::~ImageLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        stopping_ = true;
        queue_.clear();
    }
    jobsChanged_.notify_all();
    thread_.join();
}

void ImageLoader::submit(std::uint64_t id, std::string path, std::shared_ptr<const ImageDecoder> decoder) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{id, std::move(path), std::move(decoder)});
    }
    jobsChanged_.notify_one();
}

std::vector<ImageLoader::Finished> ImageLoader::takeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void ImageLoader::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !decoding_; });
}

void ImageLoader::cancelAll() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    finished_.clear();
    // During a decode the worker sends this signal itself once it finds the queue empty; that
    // job's result still lands in finished_ after the clear.
    if (!decoding_) {
        idle_.notify_all();
    }
}

ImageLoader::Work ImageLoader::work() {
    std::lock_guard lock(mutex_);
    return work_;
}

void ImageLoader::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        jobsChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so waitUntilIdle() cannot see an empty queue while a
        // job is in hand.
        decoding_ = true;
        // Decoding runs unlocked, so submit() and takeFinished() need not wait for it.
        lock.unlock();
        Finished result{job.id, std::nullopt, {}};
        const double start = threadCpuSeconds();
        if (job.decoder == nullptr) {
            result.error = "no image decoder is installed";
        } else {
            result.image = job.decoder->decode(job.path, result.error);
        }
        const double spent = threadCpuSeconds() - start;
        lock.lock();
        ++work_.decodes;
        work_.cpuSeconds += spent;
        decoding_ = false;
        finished_.push_back(std::move(result));
        // The result is stored before this signal, so a caller woken from waitUntilIdle() finds it
        // with takeFinished().
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace engine
