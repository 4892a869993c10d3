// The piece tray: an unpainted layer below the board that holds the pieces at their home places.
#pragma once

#include "engine/scene/Layer.h"

class QelPuzzleGameplayLayer;

// A child of the gameplay layer, whose board, cell size and screen (for the hint button's place) it
// uses, found among its ancestors. Its children are the pieces. Main thread only.
class QelPuzzleOptionBGLayer : public engine::Layer {
public:
    // At the screen fraction (0.02, 0.12), anchor (0, 0), cascading opacity.
    static QelPuzzleOptionBGLayer* create();

    // Sizes the tray to the free area from its own y up to 6 points below the board
    // (QelPuzzleTrayLayout). Without a board the tray reaches up to 6 points below the top (logged).
    void createBGLayer();

    // Empties and resizes the tray, takes the board's pieces in their (shuffled) order, packs them
    // and makes each packed position the piece's home. `avoidHint` keeps the hint button's lower
    // place free (the gameplay layer passes true when the button sits there).
    void addOptionLayers(bool avoidHint);

protected:
    QelPuzzleOptionBGLayer() = default;

private:
    QelPuzzleGameplayLayer* gameplayLayer() const;
};
