// The brief flash of a piece settling onto the board after an accepted drop.
#pragma once

#include <cstdint>

#include "src/puzzle/QelPuzzleCellMarks.h"

// A sheen over each cell of the piece that comes up at once, fades, and takes itself away. It lies
// beside the piece in the same parent, just over it; it changes nothing about the piece itself.
class QelPuzzleSettleFlash : public QelPuzzleCellMarks {
public:
    static constexpr const char* kImage = "Gameplay/Settle_Flash.png";
    static constexpr std::uint8_t kPeakOpacity = 180;
    static constexpr float kRiseTime = 0.04f;
    static constexpr float kFadeTime = 0.26f;

    // Over `piece`, in its parent at one z above it (a piece without a parent gets no flash: null).
    static QelPuzzleSettleFlash* playOn(const engine::Node& piece);

protected:
    QelPuzzleSettleFlash();
};
