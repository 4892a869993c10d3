// Images stamped on the centres of cells: what the drag feedback (a lifted piece's shadow, the ghost
// of a drop, the flash of a piece settling) is drawn with, one node for all the cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The cells need no child nodes, so a piece keeps its cells as its only children and the tree dump
// shows each kind of feedback as one node of its own class. Images are drawn at the grid scale (as
// the cells are), taken when they are added; their opacity is multiplied with the node's displayed
// opacity.
class QelPuzzleCellMarks : public engine::Node {
public:
    void draw(engine::CommandList& commands, const engine::AffineTransform& nodeToWorld) override;

    // The centres the images are drawn on, in this node's space.
    const std::vector<engine::Vec2>& getPoints() const { return points_; }

protected:
    // Cascading opacity, so the feedback fades with the layer it lies in.
    QelPuzzleCellMarks();

    // Every point gets this image, centred on it, after the images added before.
    void addImage(const std::string& imageName, std::uint8_t opacity);
    void setPoints(std::vector<engine::Vec2> points) { points_ = std::move(points); }
    // Lies where `piece` lies, moved by `offset` (points in the parent's space): its anchor, content
    // size and position, and a point on each of its cells.
    void coverPiece(const engine::Node& piece, const engine::Vec2& offset);
    // Covers `piece` (moved by `offset`) and joins its parent at the piece's z plus `zStep`, so it
    // draws just under or over the piece; false, and nothing done, for a piece without a parent.
    bool joinBeside(const engine::Node& piece, const engine::Vec2& offset, int zStep);

private:
    struct Image {
        engine::RefPtr<engine::Sprite> sprite;
        float scale;
        std::uint8_t opacity;
    };

    std::vector<Image> images_;
    std::vector<engine::Vec2> points_;
};
