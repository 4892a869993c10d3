// The installed input gate, and the one used before any is.
#include "src/ui/QelPuzzleInputGate.h"

namespace {

bool ownGuard = false;

const QelPuzzleInputGate kUngated{
    .isInputBlocked = [] { return false; },
    .isTouchGuardHeld = [] { return ownGuard; },
    .setTouchGuardHeld = [](bool held) { ownGuard = held; },
};

QelPuzzleInputGate installed = kUngated;

}  // namespace

void QelPuzzleInputGate::install(const QelPuzzleInputGate& gate) {
    installed = gate;
}

const QelPuzzleInputGate& QelPuzzleInputGate::current() {
    return installed;
}
