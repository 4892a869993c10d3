// The image list. Sizes follow from where each image is shown on the 640 x 1024 design screen.
#include "tools/artgen/ImageCatalog.h"

#include <vector>

namespace artgen {
namespace {

// Level and stage buttons: five stage columns fit the 640-point width (5 x 124 = 620) and the two
// star dividers of a level row (0.28 of the width each, at the edges) stay clear of a level button.
constexpr int kLevelButton = 124;
// The stage-complete medal: the game shows the stage number on it in 60-point text.
constexpr int kStageCompleteFrame = 280;
// Side-menu icons share one height; rows are 0.84 of it apart, so the drawn badge fills about 70 %.
constexpr int kSideIcon = 100;
// The background is gradients and faint blocks with 1.6-point edges: half the HD pixels keep all
// of it (an edge is still two pixels wide) at a quarter of the memory.
constexpr Storage kSoftFullScreen{0.5, false};
// Each stage-complete frame is on screen for 25 ms while everything in it moves; at 0.8 of the HD
// pixels the thirty of them fit the memory a low-end phone gives the game. The last frame stays
// on screen and keeps every pixel.
constexpr double kMovingFrameDensity = 0.8;

constexpr const char* kPieceNames[] = {
    "Gameplay/Violet",     "Gameplay/Yellow",       "Gameplay/Turquoise Green", "Gameplay/Blue",
    "Gameplay/Light Green", "Gameplay/Pink",        "Gameplay/Turquoise blue",  "Gameplay/Skin",
    "Gameplay/Orange",     "Gameplay/Dark Blue",    "Gameplay/Bright Green",    "Gameplay/Yellow ochre",
    "Gameplay/Red",        "Gameplay/Light Pink",
};

struct SideEntry {
    const char* name;
    SideIcon icon;
};

constexpr SideEntry kSideEntries[] = {
    {"UI/More_Apps_icon", SideIcon::MoreApps}, {"UI/Disable_sound", SideIcon::SoundOff},
    {"UI/Enable_sound", SideIcon::SoundOn},    {"UI/Rate_Icon", SideIcon::Rate},
    {"UI/Help", SideIcon::Help},               {"UI/Invite_Friends", SideIcon::InviteFriends},
    {"UI/Share", SideIcon::Share},             {"UI/Data_Settings", SideIcon::DataSettings},
    {"UI/Lang_Select", SideIcon::Language},
};

std::vector<ImageEntry> buildCatalogue() {
    using K = ImageKind;
    using B = Backdrop;
    std::vector<ImageEntry> list = {
        {"UI/BG", 640, 1024, K::Background, 0, B::GameBackground, kSoftFullScreen},

        {"Splash/ostrevane", 400, 60, K::SplashLogo, 0, B::BrandRed},
        {"Splash/brain", 200, 160, K::SplashBrain, 0, B::BrandRed},
        {"Splash/small-gear", 44, 44, K::SplashSmallGear, 0, B::BrandRed},
        {"Splash/big-gear", 64, 64, K::SplashBigGear, 0, B::BrandRed},
    };
    for (int colour = 0; colour < 14; ++colour) {
        list.push_back({kPieceNames[colour], kCellSize, kCellSize, K::PieceCell, colour, B::GameBackground});
    }
    const std::vector<ImageEntry> stills = {
        {"Gameplay/Empty", kCellSize, kCellSize, K::EmptyCell, 0, B::GameBackground},
        {"Gameplay/Tile", kCellSize, kCellSize, K::Tile, 0, B::GameBackground},
        {"Gameplay/HINT", 140, 140, K::HintButton, 0, B::GameBackground},
        {"Gameplay/Hint_number_BG", 34, 34, K::HintCountBadge, 0, B::GameBackground},
        // Drag feedback, centred on a cell: the shadow and the glow reach past it by their blur.
        {"Gameplay/Piece_Shadow", kFeedbackSize, kFeedbackSize, K::PieceShadow, 0, B::GameBackground},
        {"Gameplay/Drop_Glow", kFeedbackSize, kFeedbackSize, K::DropGlow, 0, B::GameBackground},
        {"Gameplay/Settle_Flash", kCellSize, kCellSize, K::SettleFlash, 0, B::GameBackground},

        {"LevelMenu/Menu", 76, 76, K::MenuButton, 0, B::GameBackground},
        {"LevelMenu/X_button", 76, 76, K::BackButton, 0, B::GameBackground},
        {"LevelMenu/Red", kLevelButton, kLevelButton, K::LevelLocked, 0, B::GameBackground},
        {"LevelMenu/Green", kLevelButton, kLevelButton, K::LevelCompleted, 0, B::GameBackground},
        {"LevelMenu/Golden", kLevelButton, kLevelButton, K::LevelOpen, 0, B::GameBackground},
        {"LevelMenu/Divider", 180, 8, K::Divider, 0, B::GameBackground},
        {"LevelMenu/Star", 30, 30, K::Star, 0, B::GameBackground},

        // The main menu must fit the narrowest visible width, a tall phone's 472 points: the logo with
        // margins, and the settings and play buttons side by side, 0.3 of that width apart (141.6).
        {"MainMenu/Game_Logo", 440, 276, K::GameLogo, 0, B::GameBackground},
        {"MainMenu/Setting", 84, 84, K::SettingsButton, 0, B::GameBackground},
        {"MainMenu/Play", 190, 190, K::PlayButton, 0, B::GameBackground},
        {"MainMenu/Save", 132, 100, K::SaveButton, 0, B::GameBackground},

        {"Popup/Hints_Earned_Bulb_Big", 160, 170, K::HintsBulbBig, 0, B::PopupPanel},
        {"Popup/Hints_Earned_Bulb_Small", 64, 80, K::HintsBulbSmall, 0, B::PopupPanel},
        {"Popup/Hints_Earned_Button", 440, 72, K::HintsButton, 0, B::PopupPanel},
        {"Popup/Popup_BG", 628, 800, K::PopupPanel, 0, B::GameBackground},
        {"Popup/Popup_Close_Button", 64, 64, K::PopupClose, 0, B::PopupPanel},
        {"Popup/Popup_Email_Button", 420, 72, K::EmailButton, 0, B::PopupPanel},
        {"Popup/Popup_Emoji_cry", 150, 150, K::CryingFace, 0, B::PopupPanel},
        {"Popup/Popup_Footer_Button", 380, 88, K::FooterButton, 0, B::PopupPanel},
        {"Popup/Popup_Green_Button", 400, 96, K::GreenButton, 0, B::PopupPanel},
        {"Popup/Popup_Mail", 52, 38, K::MailIcon, 0, B::PopupPanel},
        {"Popup/Popup_NO_Thanks_Button", 260, 52, K::NoThanksButton, 0, B::PopupPanel},
        {"Popup/Popup_Network_Emoji_cry", 150, 150, K::PleadingFace, 0, B::PopupPanel},
        {"Popup/Popup_Progress", 220, 200, K::ProgressRestored, 0, B::PopupPanel},
        {"Popup/Rate_PopUp_Stars", 400, 84, K::RateStars, 0, B::PopupPanel},
    };
    list.insert(list.end(), stills.begin(), stills.end());
    for (const SideEntry& entry : kSideEntries) {
        list.push_back({entry.name, kSideIcon, kSideIcon, K::SideMenuIcon, static_cast<int>(entry.icon),
                        B::GameBackground});
    }
    const std::vector<ImageEntry> rest = {
        {"Language/lang_reset", 192, 56, K::LanguageReset, 0, B::WhiteScreen},
        {"Language/lang_close", 48, 48, K::LanguageClose, 0, B::WhiteScreen},
        {"Language/lang_selected", 440, 64, K::LanguageSelected, 0, B::WhiteScreen},
        {"Language/lang_unselected", 440, 64, K::LanguageUnselected, 0, B::WhiteScreen},

        {"Privacy/accept", 250, 80, K::PrivacyAccept, 0, B::WhiteScreen},
        {"Privacy/decline", 250, 80, K::PrivacyDecline, 0, B::WhiteScreen},

        {"Tutorial/Tutorial_Popup", 400, 220, K::TutorialBox, 0, B::GameBackground},
        {"Tutorial/Tutorial_Button", 120, 60, K::TutorialButton, 0, B::PopupPanel},
        {"Tutorial/Arrow", 60, 84, K::TutorialArrow, 0, B::GameBackground},
    };
    list.insert(list.end(), rest.begin(), rest.end());
    for (const FrameAnimation& animation : frameAnimations()) {
        // The unlock frames replace the level button's image, so they share its size.
        const int size = animation.kind == K::LevelUnlockFrame ? kLevelButton : kStageCompleteFrame;
        for (int frame = 1; frame <= animation.frames; ++frame) {
            const bool moving = animation.kind == K::StageCompleteFrame && frame < animation.frames;
            list.push_back({std::string(animation.prefix) + std::to_string(frame), size, size, animation.kind, frame,
                            B::GameBackground, Storage{moving ? kMovingFrameDensity : 1.0, true}});
        }
    }
    return list;
}

}  // namespace

std::span<const FrameAnimation> frameAnimations() {
    static constexpr FrameAnimation kAnimations[] = {
        {"StageComplete", "Animation/StageComplete/StageComplete_Ani_", kStageCompleteFrames,
         ImageKind::StageCompleteFrame},
        {"LevelUnlock", "Animation/LevelUnlock/Level_Unlock_Ani_", kLevelUnlockFrames, ImageKind::LevelUnlockFrame},
    };
    return kAnimations;
}

std::span<const ImageEntry> allImages() {
    static const std::vector<ImageEntry> catalogue = buildCatalogue();
    return catalogue;
}

const ImageEntry* findImage(std::string_view name) {
    for (const ImageEntry& item : allImages()) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

std::string imageFolder(std::string_view assetRoot, bool hd) {
    std::string folder(assetRoot);
    folder += hd ? "/HD/" : "/SD/";
    return folder;
}

std::string imagePath(std::string_view assetRoot, bool hd, std::string_view name) {
    std::string path = imageFolder(assetRoot, hd);
    path += name;
    path += ".png";
    return path;
}

}  // namespace artgen
