// Keeping a text within the room it has on screen, whatever the language.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace QelPuzzleLabelFit {

// Where a text may be drawn: a rectangle, or the ellipse inscribed in it.
struct Face {
    engine::Rect bounds;
    bool round = false;

    // The face of an image drawn over `drawn`, for a face given in fractions of the image (origin at
    // its lower left corner).
    Face placedOver(const engine::Rect& drawn) const;
    bool contains(const engine::Vec2& point) const;
};

// The largest factor, at most `limit`, by which a box of `size` can be drawn, scaled about its
// anchor point (`anchor`, in fractions of the box) standing at `at`, and still lie wholly inside
// `face`. 0 when `at` itself lies outside the face; an empty box fits at `limit`.
float fittingScale(const engine::Size& size, const engine::Vec2& anchor, const engine::Vec2& at, const Face& face,
                   float limit = 1.0f);

// Scales `node` down on both axes by one factor, so that its drawn width (content width × its x
// scale) is at most `maxWidth`; a node narrow enough already is left as it is.
void shrinkToWidth(engine::Node* node, float maxWidth);

}  // namespace QelPuzzleLabelFit
