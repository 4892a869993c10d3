// The glow of the cells a dragged piece would take if it were let go now.
#pragma once

#include <cstdint>
#include <vector>

#include "src/levels/QelPuzzleLevelDetails.h"
#include "src/puzzle/QelPuzzleCellMarks.h"

// A ghost of the piece on the board: its own image, faint, on each target cell, under a warm rim of
// light. The board shows it only while a drop there would be accepted, as a child of its cell holder
// above the cells and below every piece.
class QelPuzzleDropGhost : public QelPuzzleCellMarks {
public:
    static constexpr const char* kImage = "Gameplay/Drop_Glow.png";
    static constexpr std::uint8_t kPieceOpacity = 140;
    static constexpr std::uint8_t kGlowOpacity = 255;

    static QelPuzzleDropGhost* create(enumCellType colour);

    // Lights the cells centred on `centres` (the cell holder's space), each `cell` in size.
    void showOn(std::vector<engine::Vec2> centres, const engine::Size& cell);
    enumCellType getColour() const { return colour_; }

protected:
    explicit QelPuzzleDropGhost(enumCellType colour);

private:
    enumCellType colour_;
};
