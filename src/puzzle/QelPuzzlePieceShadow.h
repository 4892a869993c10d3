// The soft shadow a lifted piece casts while it is held.
#pragma once

#include <cstdint>

#include "src/puzzle/QelPuzzleCellMarks.h"

// The piece's outline, blurred, a little below and to the right of it, as if lit from the upper left.
// It lies beside the piece in the same parent, just under it, and follows it until the piece is let
// go; it changes nothing about the piece itself.
class QelPuzzlePieceShadow : public QelPuzzleCellMarks {
public:
    static constexpr const char* kImage = "Gameplay/Piece_Shadow.png";
    static constexpr std::uint8_t kOpacity = 170;
    // How far the shadow falls from the piece, in cells.
    static constexpr float kDropX = 0.12f;
    static constexpr float kDropY = -0.2f;

    // Under `piece`, in its parent at one z below it (a piece without a parent gets no shadow: null).
    static QelPuzzlePieceShadow* castBy(const engine::Node& piece);
    // Where the piece now is.
    void follow(const engine::Node& piece);

protected:
    QelPuzzlePieceShadow();

private:
    static engine::Vec2 dropOffset();
};
