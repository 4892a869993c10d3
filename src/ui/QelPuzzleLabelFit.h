// Keeping a text within the width it has on screen, whatever the language.
#pragma once

namespace engine {
class Node;
}

namespace QelPuzzleLabelFit {

// Scales `node` down on both axes by one factor, so that its drawn width (content width × its x
// scale) is at most `maxWidth`; a node narrow enough already is left as it is.
void shrinkToWidth(engine::Node* node, float maxWidth);

}  // namespace QelPuzzleLabelFit
