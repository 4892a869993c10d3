// Shrinking texts that would overflow.
#include "src/ui/QelPuzzleLabelFit.h"

#include "engine/scene/Node.h"

namespace QelPuzzleLabelFit {

void shrinkToWidth(engine::Node* node, float maxWidth) {
    if (node == nullptr || maxWidth <= 0.0f) {
        return;
    }
    const float drawn = node->getContentSize().width * node->getScaleX();
    if (drawn <= maxWidth) {
        return;
    }
    const float factor = maxWidth / drawn;
    node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
}

}  // namespace QelPuzzleLabelFit
