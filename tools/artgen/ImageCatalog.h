// The one list of every image the game ships: its name, its size in SD pixels and what it shows.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace artgen {

// What an image depicts; the art generator picks its painter by this, never by the name.
enum class ImageKind {
    Background,
    SplashLogo,
    SplashBrain,
    SplashSmallGear,
    SplashBigGear,
    PieceCell,  // variant: the colour code 0 to 13
    EmptyCell,
    Tile,
    HintButton,
    HintCountBadge,
    MenuButton,
    BackButton,
    LevelLocked,
    LevelCompleted,
    LevelOpen,
    Divider,
    Star,
    GameLogo,
    SettingsButton,
    PlayButton,
    SaveButton,
    HintsBulbBig,
    HintsBulbSmall,
    HintsButton,
    PopupPanel,
    PopupClose,
    EmailButton,
    CryingFace,
    FooterButton,
    GreenButton,
    MailIcon,
    NoThanksButton,
    PleadingFace,
    ProgressRestored,
    RateStars,
    SideMenuIcon,  // variant: a SideIcon value
    LanguageReset,
    LanguageClose,
    LanguageSelected,
    LanguageUnselected,
    PrivacyAccept,
    PrivacyDecline,
    TutorialBox,
    TutorialButton,
    TutorialArrow,
    PieceShadow,
    DropGlow,
    SettleFlash,
    StageCompleteFrame,  // variant: frame number from 1
    LevelUnlockFrame,    // variant: frame number from 1
};

// The side-menu entries, in the order the side menu lists them.
enum class SideIcon { MoreApps, SoundOff, SoundOn, Rate, Help, InviteFriends, Share, DataSettings, Language };

// What an image is normally seen on; the contact sheet draws it over this so it can be judged in place.
enum class Backdrop { GameBackground, BrandRed, PopupPanel, WhiteScreen };

// How an image is kept in its folders. The game always sees the whole picture at its size; the
// image index the art generator writes beside the images says where stored pixels go in it.
struct Storage {
    // HD pixels stored per HD pixel of the picture: below 1 for pictures that need less detail than
    // their size, drawn stretched back over the whole picture. SD keeps every pixel: it is already
    // drawn larger than it is stored on the biggest screens that get it.
    double hdDensity = 1.0;
    // Cut down to the area the picture draws in (with a transparent pixel of margin); a frame whose
    // stored pixels and place equal an earlier frame's of its animation shares that frame's file.
    bool trimmed = false;
};

struct ImageEntry {
    // Asset name without ".png", exactly as the game asks for it (blanks and case matter).
    std::string name;
    // Size in SD pixels (= design points); always even, so the HD size is a whole number.
    int width;
    int height;
    ImageKind kind;
    int variant;
    Backdrop backdrop;
    Storage storage = {};
};

// A board cell. Nine must fit in 99 % of the visible width for the grid to keep scale 1, and the
// board keeps that scale on every screen at least as wide as a tall phone (472 points: 9 x 52 = 468,
// a scale of 0.998 there). The grid scale follows the width only, so the cell also decides how much
// of a 3:4 tablet's shorter screen (640 x 853) a nine-row board takes: at 52 points the tray below it
// keeps 183 points, where a 70-point cell (the largest that fits 640) would leave it 21.
// Even, so the HD cell is whole pixels (130).
constexpr int kCellSize = 52;
// The drag feedback drawn around a cell (its shadow, the glow of a drop's slot) reaches 8 points past
// it on every side.
constexpr int kFeedbackSize = kCellSize + 2 * 8;

// HD images have exactly 5/2 the pixels of their SD version on each axis.
constexpr int kHdNumerator = 5;
constexpr int kHdDenominator = 2;
constexpr int hdPixels(int sdPixels) { return sdPixels * kHdNumerator / kHdDenominator; }

constexpr int kStageCompleteFrames = 30;
constexpr int kLevelUnlockFrames = 65;

// A frame animation: images prefix + n for n = 1 ... frames.
struct FrameAnimation {
    std::string_view label;
    std::string_view prefix;
    int frames;
    ImageKind kind;
};

std::span<const FrameAnimation> frameAnimations();

// Every image, each once: still images first, then the frames of each animation in order.
std::span<const ImageEntry> allImages();

// The entry of one name, or nullptr.
const ImageEntry* findImage(std::string_view name);

// "<root>/SD/" or "<root>/HD/": the folder of one resolution's images and of its image index.
std::string imageFolder(std::string_view assetRoot, bool hd);

// "<root>/SD/<name>.png" or "<root>/HD/<name>.png".
std::string imagePath(std::string_view assetRoot, bool hd, std::string_view name);

}  // namespace artgen
