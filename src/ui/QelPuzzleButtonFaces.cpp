// The faces of the button images, as drawn by the art tool.
#include "src/ui/QelPuzzleButtonFaces.h"

#include <functional>
#include <map>
#include <string_view>

namespace QelPuzzleButtonFaces {

namespace {

using QelPuzzleLabelFit::Face;
using FaceOfSize = std::function<Face(const engine::Size&)>;

constexpr std::string_view kFileSuffix = ".png";

// The glossy label buttons: a rounded bar 0.72 of the image high with its shadow below and 0.1 of
// the height free at each end; the face keeps to the bar's upper, lighter part and stops where the
// rounded ends would cut a text's corners. `rightMark` is the share of the height kept free at the
// right end for a mark drawn there.
FaceOfSize labelButton(float rightMark = 0.22f) {
    return [rightMark](const engine::Size& size) {
        const float end = 0.22f * size.height / size.width;
        const float mark = rightMark * size.height / size.width;
        return Face{engine::Rect(end, 0.2f, 1.0f - end - mark, 0.6f)};
    };
}

// A fixed face, the same at every size.
FaceOfSize fixed(const Face& face) {
    return [face](const engine::Size&) { return face; };
}

const std::map<std::string, FaceOfSize>& faces() {
    static const std::map<std::string, FaceOfSize> table = {
        // Inside the red ring, on the cream face (radius 0.3 of the image).
        {"MainMenu/Play", fixed(Face{engine::Rect(0.21f, 0.21f, 0.58f, 0.58f), true})},
        // The cloud's flat body across the middle, below the arrow badge on its right shoulder.
        {"MainMenu/Save", fixed(Face{engine::Rect(0.14f, 0.42f, 0.72f, 0.22f)})},
        // The ribbon's band across the lower part of the disc.
        {"Gameplay/HINT", fixed(Face{engine::Rect(0.22f, 0.383f, 0.56f, 0.15f)})},
        // The red disc inside the count badge's white ring.
        {"Gameplay/Hint_number_BG", fixed(Face{engine::Rect(0.13f, 0.13f, 0.74f, 0.74f), true})},
        {"Popup/Popup_Green_Button", labelButton()},
        {"Popup/Popup_Footer_Button", labelButton()},
        {"Popup/Popup_Email_Button", labelButton()},
        {"Popup/Popup_NO_Thanks_Button", labelButton()},
        {"Popup/Hints_Earned_Button", labelButton()},
        {"Language/lang_reset", labelButton()},
        // The rows carry their tick or ring at the right end.
        {"Language/lang_selected", labelButton(0.84f)},
        {"Language/lang_unselected", labelButton(0.84f)},
        {"Privacy/accept", labelButton()},
        {"Privacy/decline", labelButton()},
        {"Tutorial/Tutorial_Button", labelButton()},
    };
    return table;
}

std::string stemOf(const std::string& imageName) {
    const std::string_view name = imageName;
    return name.ends_with(kFileSuffix) ? std::string(name.substr(0, name.size() - kFileSuffix.size())) : imageName;
}

}  // namespace

Face faceOf(const std::string& imageName, const engine::Size& size) {
    const auto found = faces().find(stemOf(imageName));
    if (found == faces().end() || size.width <= 0.0f || size.height <= 0.0f) {
        return Face{engine::Rect(0.1f, 0.1f, 0.8f, 0.8f)};
    }
    return found->second(size);
}

std::vector<std::string> imagesWithFaces() {
    std::vector<std::string> names;
    for (const auto& entry : faces()) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace QelPuzzleButtonFaces
