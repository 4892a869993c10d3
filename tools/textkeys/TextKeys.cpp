// The key list itself. Line limits follow from each label's font size and the width it has on
// screen (a popup is about 600 design points wide; Roboto Light averages half an em a character).
#include "tools/textkeys/TextKeys.h"

#include <array>

namespace textkeys {
namespace {

// Shared by the full-width buttons and most menu entries, so a change here moves the limit of all
// of them at once; labels with less room, such as kCloseMenu or the half-width kYes and kNo, carry
// their own number.
constexpr int kButton = 24;      // button labels and side-menu entries
constexpr int kTitle = 30;       // popup titles shrink until they fit, this keeps them legible
// Stands for "no limit", not for a line of no characters: code that compares lengths must test for
// 0 first, or it would refuse every text that has at least one character.
constexpr int kWrapped = 0;      // wrapped by its label or sent out of the game

// The limits of popup texts come from 600 points divided by half the font size, rounded down: size
// 26 gives 600 / 13 = 46, size 27 gives 600 / 13.5 = 44 and size 40 gives 600 / 20 = 30. Panel
// lines have less width, so size 21 is held to 41 where the full popup would give 57. A new font
// size therefore needs a new limit. The array takes its length from the rows, so adding one needs
// no count, but a row without its last number would get 0 and pass as wrapped.
constexpr std::array kKeys{
    TextKey{"kPlay", "main menu: play button", 12},
    TextKey{"kSave", "main menu: save (cloud progress) button, size 10", 12},
    TextKey{"kLEVEL", "stage menu title and in-game level label, before the numbers", 12},
    TextKey{"kNext", "stage-complete screen: next button", 12},
    TextKey{"kOK", "tutorial message box and progress-restored popup: OK button", 8},
    TextKey{"kGame_Over_Title", "stage-complete screen: title", kTitle},
    TextKey{"kLoading", "loading overlay, followed by \"...\"", 20},

    TextKey{"kTutorial_1", "tutorial on the main menu: tap play", kWrapped},
    TextKey{"kTutorial_2", "tutorial on the level menu: tap level 1", kWrapped},
    TextKey{"kTutorial_3", "tutorial on the stage menu: tap stage 1", kWrapped},
    TextKey{"kTutorial_4", "tutorial in play: the board to fill (OK)", kWrapped},
    TextKey{"kTutorial_5", "tutorial in play: the pieces in the tray (OK)", kWrapped},
    TextKey{"kTutorial_6", "tutorial in play: tap the hint button", kWrapped},
    TextKey{"kTutorial_7", "tutorial in play: drag the hinted piece onto its blinking cells", kWrapped},
    TextKey{"kTutorial_8", "tutorial in play: tap the hint button again", kWrapped},
    TextKey{"kTutorial_9", "tutorial in play: drag the second hinted piece", kWrapped},
    TextKey{"kTutorial_10", "tutorial in play: finish the stage alone (OK)", kWrapped},
    TextKey{"kTutorial_11", "tutorial on the stage-complete screen: stage solved, tap next (OK)", kWrapped},

    TextKey{"kCloseMenu", "side menu: close entry", 16},
    TextKey{"kMoreApps", "side menu: more apps entry", kButton},
    TextKey{"kDisableSound", "side menu: sound entry while sound is on", kButton},
    TextKey{"kEnableSound", "side menu: sound entry while sound is off", kButton},
    TextKey{"kRateApp", "side menu: rate entry", kButton},
    TextKey{"kHelp", "side menu: help entry", kButton},
    TextKey{"kInviteFriends", "side menu: invite friends entry", kButton},
    TextKey{"kShare", "side menu: share entry", kButton},
    TextKey{"kData_Settings_Title", "side menu: data settings entry, and that popup's title", kButton},
    TextKey{"kLangSelect", "side menu: language entry, and the language screen's title", kButton},
    TextKey{"kResetDefault", "language screen: reset to the device language", 20},

    TextKey{"kRate_Title", "rate popup: title", kTitle},
    TextKey{"kRateText", "rate popup: text, size 26", 46},
    TextKey{"kRateTheApp", "rate popup: button to the store page", kButton},
    TextKey{"kHelp_Title", "help popup: title", kTitle},
    TextKey{"kHelpText", "help popup: text, size 26", 46},
    TextKey{"kSendMail", "help popup: e-mail button", kButton},
    TextKey{"kNoThanks", "help popup: dismiss button", kButton},
    TextKey{"kExit_Title", "game exit and exit warning popups: title", kTitle},
    TextKey{"kYesLeave", "game exit popup: leave the stage button", kButton},
    TextKey{"kExitPopupText", "exit warning popup: text, size 40", 30},
    TextKey{"kYes", "exit warning popup: quit button, half width", 8},
    TextKey{"kNo", "exit warning popup: stay button, half width", 8},
    TextKey{"kProgress_Restore_Title", "progress restored popup: title", kTitle},
    TextKey{"kHints_Earned_Title", "hints earned popup: title", kTitle},
    TextKey{"kHintsEarnedText_1", "hints earned popup: text, size 27", 44},
    TextKey{"kInviteMore", "hints earned popup: share button", kButton},
    TextKey{"kHintsEarnedText_2", "hints earned popup: panel heading, bold size 31", 26},
    TextKey{"kHintsEarnedText_3", "hints earned popup: panel text, size 21", 41},
    TextKey{"kMyData", "data settings popup: request my data button", kButton},
    TextKey{"kChangeConsent", "data settings popup: reopen the ads consent button", kButton},
    TextKey{"kNetwork_Title", "network error popup: title", kTitle},
    TextKey{"kNetworkErrorText", "network error popup: text, size 26", 46},
    TextKey{"kTryAgain", "network error popup: button", kButton},
    TextKey{"kStageUnavailable", "puzzle screen: in place of a stage that cannot be loaded, size 30", 26},
    TextKey{"kHint", "puzzle screen: the word under the hint button's bulb, fitted to the button", 10},

    TextKey{"kShareMessage", "share sheet: message, followed by a line break and the store page", kWrapped},
    TextKey{"kShareSubject", "share sheet: subject", kWrapped},
    TextKey{"kMailSubject", "support e-mail: subject, followed by the version", kWrapped},
};

// The count is written out here, unlike above, because naming the element type rules out deducing
// it. Change it together with the list: one code too many does not compile, while one too few
// leaves an empty code at the end. "en" must stay first, as the header promises.
constexpr std::array<std::string_view, 5> kLanguages{"en", "es", "de", "fr", "sv"};

}  // namespace

// A view of the constant array, not a copy: it stays valid for the whole run, and callers can
// neither change nor need to free anything.
std::span<const TextKey> allTextKeys() { return kKeys; }

std::span<const std::string_view> textTableLanguages() { return kLanguages; }

// The code is copied into a std::string because a string_view need not end in a null character and
// does not join to a literal with +. It is not checked against kLanguages, so an unlisted code
// also gets a path, and the caller must pass one that ships.
std::string textTablePath(std::string_view languageCode) {
    return "res/LocalizationFiles/strings-" + std::string(languageCode) + ".plist";
}

}  // namespace textkeys
