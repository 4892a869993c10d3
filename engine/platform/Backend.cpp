// The frame loop shared by every backend.
#include "engine/platform/Backend.h"

#include "engine/scene/Director.h"

namespace engine {

void Backend::applyFrameSize() const {
    Director::getInstance()->setFrameSize(getFrameSize());
}

void Backend::stepFrame() {
    pollInput();
    Director* director = Director::getInstance();
    director->drawFrame(static_cast<float>(nextFrameDelta()));
    present(director->getCommandList());
}

void Backend::runUntilEnd() {
    while (!Director::getInstance()->hasEnded() && !wantsToQuit()) {
        stepFrame();
    }
}

}  // namespace engine
