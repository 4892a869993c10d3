// What the layers below the popups ask of the popup manager: the scene (the hints-earned popup and the
// quit warning), the cloud save (the progress-restored popup) and the login (taking the loading
// overlay away).
#pragma once

#include "src/base/QelPuzzlePopupTypes.h"

// The popup manager implements this. It registers itself with QelPuzzleManagerHome when it is made;
// the others ask there (QelPuzzleManagerHome::popupManager), and do nothing, logged, without it.
class QelPuzzlePopupManagerInterface {
public:
    virtual ~QelPuzzlePopupManagerInterface() = default;

    virtual void showPopup(enumPopupTypes type) = 0;
    // Shows `type` in place of the current popup, which is put aside; `returnToPrevious` says whether
    // the put-aside one comes back when `type` goes.
    virtual void addRelationship(enumPopupTypes type, bool returnToPrevious) = 0;
    // Takes the loading overlay away; nothing when none is up (and, by default, for a stand-in that
    // has no overlay).
    virtual void removeLoadingPopup() {}
};
