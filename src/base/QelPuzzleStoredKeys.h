// The names of every key the game keeps in the preference store.
#pragma once

#include <string>

// Keys are case- and blank-sensitive and spelt exactly as stored on devices already in use
// ("Defalut" included). Numbers inside keys are plain decimal: level 1...12, stage from 1.
namespace QelPuzzleStoredKeys {

inline constexpr const char* kHasDefaultValues = "User Defalut Has Key Values";
inline constexpr const char* kPlayMusic = "Can play music for Game";
inline constexpr const char* kAppVersion = "Current Game/App Version";
inline constexpr const char* kNeedsTutorial = "Needs Tutorial to be played to player";
inline constexpr const char* kHintCount = "Game Hint Stored";
inline constexpr const char* kLastPlayedLevel = "Last Played Level ID";
inline constexpr const char* kLatestLevelPlayed = "Latest level played by player";
inline constexpr const char* kLatestStagePlayed = "Latest stage played by player";
inline constexpr const char* kUserSessionCount = "User Session Count";
inline constexpr const char* kUserCohortNumber = "User Cohort Number";
inline constexpr const char* kUserFacebookId = "User FB ID";
// Read and written on the store directly, each write flushed at once.
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kShowTerms = "show_terms";
inline constexpr const char* kConsentDialogShown = "consent_dialog_shown";

// The per-level and per-stage keys below begin with these.
inline constexpr const char* kLevelUnlockedPrefix = "Level Unlocked Details for Level ID:";
inline constexpr const char* kStageCompletedPrefix = "Stage Completed Details for Level ID:";

std::string levelUnlocked(int level);
std::string stageUnlocked(int level, int stage);
std::string stageCompleted(int level, int stage);
// The highest stage reached in a level from the stage menu.
std::string lastPlayedStage(int level);

}  // namespace QelPuzzleStoredKeys
