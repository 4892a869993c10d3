// A held piece's shadow.
#include "src/puzzle/QelPuzzlePieceShadow.h"

#include "src/puzzle/QelPuzzleGameplayLayer.h"

// Sets a blurred outline one z below a piece and moves it when follow() is called, using the same
// cell-based offset both times.
QelPuzzlePieceShadow::QelPuzzlePieceShadow() {
    addImage(kImage, kOpacity);
}

QelPuzzlePieceShadow* QelPuzzlePieceShadow::castBy(const engine::Node& piece) {
    auto* shadow = new QelPuzzlePieceShadow();
    shadow->autorelease();
    return shadow->joinBeside(piece, dropOffset(), -1) ? shadow : nullptr;
}

void QelPuzzlePieceShadow::follow(const engine::Node& piece) {
    coverPiece(piece, dropOffset());
}

engine::Vec2 QelPuzzlePieceShadow::dropOffset() {
    // A 100 × 100 cell gives (12, −20), so the drop scales with the board.
    const engine::Size cell = QelPuzzleGameplayLayer::measureCellSize();
    return {kDropX * cell.width, kDropY * cell.height};
}
