// The frame loop shared by every backend.
#include "engine/platform/Backend.h"

#include "engine/platform/Services.h"
#include "engine/scene/Director.h"

namespace engine {

void Backend::applyFrameSize() const {
    Director::getInstance()->setFrameSize(getFrameSize());
}

void Backend::stepFrame() {
    pollInput();
    Director* director = Director::getInstance();
    // Answers wait while the frame loop is stopped (the app is in the background), as on the phone.
    if (director->isAnimating()) {
        Services::dispatchPendingResponses();
    }
    director->drawFrame(static_cast<float>(nextFrameDelta()));
    present(director->getCommandList());
}

void Backend::runUntilEnd() {
    while (!Director::getInstance()->hasEnded() && !wantsToQuit()) {
        stepFrame();
    }
}

}  // namespace engine
