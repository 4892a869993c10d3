// The demo's application delegate: display set-up and the scene; background stops the frame loop.
#pragma once

#include <string>

#include "engine/platform/ApplicationDelegate.h"

namespace enginedemo {

class EngineDemoDelegate : public engine::ApplicationDelegate {
public:
    // `imageDirectory` holds the demo's generated images.
    explicit EngineDemoDelegate(std::string imageDirectory) : imageDirectory_(std::move(imageDirectory)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string imageDirectory_;
};

}  // namespace enginedemo
