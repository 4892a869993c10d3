// The ghost of a drop on its target cells.
#include "src/puzzle/QelPuzzleDropGhost.h"

#include <algorithm>

#include "src/puzzle/QelPuzzleCellImage.h"

QelPuzzleDropGhost::QelPuzzleDropGhost(enumCellType colour) : colour_(colour) {
    addImage(QelPuzzleCellImage::imageFor(colour), kPieceOpacity);
    addImage(kImage, kGlowOpacity);
}

QelPuzzleDropGhost* QelPuzzleDropGhost::create(enumCellType colour) {
    auto* ghost = new QelPuzzleDropGhost(colour);
    ghost->autorelease();
    return ghost;
}

void QelPuzzleDropGhost::showOn(std::vector<engine::Vec2> centres, const engine::Size& cell) {
    // The node spans the lit cells, so the tree dump shows where the drop would land.
    engine::Vec2 low = centres.empty() ? engine::Vec2::ZERO : centres.front();
    engine::Vec2 high = low;
    for (const engine::Vec2& centre : centres) {
        low = engine::Vec2(std::min(low.x, centre.x), std::min(low.y, centre.y));
        high = engine::Vec2(std::max(high.x, centre.x), std::max(high.y, centre.y));
    }
    const engine::Vec2 corner(low.x - cell.width * 0.5f, low.y - cell.height * 0.5f);
    setAnchorPoint(engine::Vec2::ZERO);
    setPosition(corner);
    setContentSize(engine::Size(high.x - low.x + cell.width, high.y - low.y + cell.height));
    for (engine::Vec2& centre : centres) {
        centre = centre - corner;
    }
    setPoints(std::move(centres));
}
