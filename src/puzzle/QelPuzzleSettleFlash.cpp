// A settling piece's flash.
#include "src/puzzle/QelPuzzleSettleFlash.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

// A one-shot effect: playOn() attaches the node, whose own action sequence ends by removing it, so
// callers have nothing to clean up.
QelPuzzleSettleFlash::QelPuzzleSettleFlash() {
    addImage(kImage, 255);
}

QelPuzzleSettleFlash* QelPuzzleSettleFlash::playOn(const engine::Node& piece) {
    auto* flash = new QelPuzzleSettleFlash();
    flash->autorelease();
    if (!flash->joinBeside(piece, engine::Vec2::ZERO, 1)) {
        return nullptr;
    }
    // FadeTo starts from this 0: up to 180 in 0.04 s, then back to 0 by 0.30 s.
    flash->setOpacity(0);
    flash->runAction(engine::Sequence::create(engine::FadeTo::create(kRiseTime, kPeakOpacity),
                                              engine::FadeTo::create(kFadeTime, 0), engine::RemoveSelf::create()));
    return flash;
}
