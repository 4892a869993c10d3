// The maker of tutorial overlays entered at launch.
#include "src/tutorial/QelPuzzleTutorialOverlay.h"

#include <utility>

namespace {

QelPuzzleTutorialOverlay::Maker& maker() {
    static QelPuzzleTutorialOverlay::Maker instance;
    return instance;
}

}  // namespace

void QelPuzzleTutorialOverlay::setMaker(Maker newMaker) {
    maker() = std::move(newMaker);
}

QelPuzzleTutorialOverlay* QelPuzzleTutorialOverlay::make() {
    return maker() ? maker()() : nullptr;
}
