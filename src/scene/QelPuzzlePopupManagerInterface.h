// What the scene asks of the popup manager: the hints-earned popup and the quit warning.
#pragma once

#include "src/popups/QelPuzzlePopupTypes.h"

// The popup manager implements this and registers itself with the scene when it is made.
class QelPuzzlePopupManagerInterface {
public:
    virtual ~QelPuzzlePopupManagerInterface() = default;

    virtual void showPopup(enumPopupTypes type) = 0;
    // Shows `type` in place of the current popup, which is put aside; `returnToPrevious` says whether
    // the put-aside one comes back when `type` goes.
    virtual void addRelationship(enumPopupTypes type, bool returnToPrevious) = 0;
};
