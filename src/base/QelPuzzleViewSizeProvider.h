// A node whose on-screen extent is a view window rather than its content (a scroll view).
#pragma once

#include "engine/base/Types.h"

// getWorldRect measures such a node by its view size.
class QelPuzzleViewSizeProvider {
public:
    virtual ~QelPuzzleViewSizeProvider() = default;
    virtual engine::Size getViewSize() const = 0;
};
