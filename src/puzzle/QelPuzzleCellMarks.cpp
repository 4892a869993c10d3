// Stamping images on cell centres.
#include "src/puzzle/QelPuzzleCellMarks.h"

#include "engine/render/CommandList.h"
#include "src/progress/QelPuzzleGameManager.h"

// Draws a set of images on each of a set of points, all within a single node. addImage appends to
// the images, while setPoints and coverPiece replace the points; draw then pairs every point with
// every image. At one point the images are queued in the order they were added, so the order of
// the addImage calls decides what lies on top.
QelPuzzleCellMarks::QelPuzzleCellMarks() {
    setCascadeOpacityEnabled(true);
}

void QelPuzzleCellMarks::addImage(const std::string& imageName, std::uint8_t opacity) {
    images_.push_back({engine::RefPtr<engine::Sprite>(engine::Sprite::create(imageName)),
                       QelPuzzleGameManager::create()->getGridScale(), opacity});
}

void QelPuzzleCellMarks::coverPiece(const engine::Node& piece, const engine::Vec2& offset) {
    setAnchorPoint(piece.getAnchorPoint());
    setContentSize(piece.getContentSize());
    setScale(piece.getScaleX(), piece.getScaleY());
    setPosition(piece.getPosition() + offset);
    std::vector<engine::Vec2> centres;
    // The cells' positions are taken over unchanged, which works because this node has just copied
    // the piece's anchor, size and scale.
    for (const engine::Node* cell : piece.getChildren()) {
        centres.push_back(cell->getPosition());
    }
    setPoints(std::move(centres));
}

bool QelPuzzleCellMarks::joinBeside(const engine::Node& piece, const engine::Vec2& offset, int zStep) {
    engine::Node* parent = piece.getParent();
    if (parent == nullptr) {
        return false;
    }
    coverPiece(piece, offset);
    parent->addChild(this, piece.getLocalZOrder() + zStep);
    return true;
}

void QelPuzzleCellMarks::draw(engine::CommandList& commands, const engine::AffineTransform& nodeToWorld) {
    for (const engine::Vec2& point : points_) {
        for (const Image& image : images_) {
            const engine::Sprite& sprite = *image.sprite;
            if (!sprite.hasImage()) {
                continue;
            }
            const float scale = image.scale;
            const engine::Size size = sprite.getContentSize() * scale;
            // The quad is placed by its corner, so half the scaled size is taken off: a 100 by 100
            // image at scale 0.5 on point (200, 100) starts at (175, 75).
            const engine::AffineTransform placed =
                nodeToWorld.concat(engine::AffineTransform::translation(point.x - size.width * 0.5f,
                                                                        point.y - size.height * 0.5f))
                    .concat(engine::AffineTransform::scaling(scale, scale));
            // The product is formed as an int before the division: 128 * 140 / 255 gives 70.
            const auto opacity = static_cast<std::uint8_t>(getDisplayedOpacity() * image.opacity / 255);
            commands.add(engine::TexturedQuadCommand{sprite.getTexture(), sprite.getTextureRect(),
                                                     sprite.getContentSize(), placed,
                                                     engine::Color4B(getDisplayedColor(), opacity)});
        }
    }
}
