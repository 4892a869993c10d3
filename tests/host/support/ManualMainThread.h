// Stands in for the director's main-thread queue in host tests: keeps what was posted, and from
// which thread, until the test (playing the main thread) drains it as a frame would.
#pragma once

#include "host/QelPuzzleHostCallbackRouter.h"

#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class ManualMainThread {
public:
    QelPuzzleHostCallbackRouter::MainThreadPoster poster() {
        return [this](QelPuzzleHostCallbackRouter::Task task) {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            postingThreads_.push_back(std::this_thread::get_id());
        };
    }

    std::size_t pending() {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }

    std::vector<std::thread::id> postingThreads() {
        std::lock_guard lock(mutex_);
        return postingThreads_;
    }

    // Runs the queued tasks in order on the calling thread.
    void drain() {
        std::vector<QelPuzzleHostCallbackRouter::Task> tasks;
        {
            std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) {
            task();
        }
    }

private:
    std::mutex mutex_;
    std::vector<QelPuzzleHostCallbackRouter::Task> tasks_;
    std::vector<std::thread::id> postingThreads_;
};
