// Identifiers of the full screens the scene switches between.
#pragma once

// 1 to 7 each name one screen class; SCENE_LAUNCH is the state before the first screen.
enum enumSceneTypes : int {
    SCENE_MAIN_MENU = 1,
    SCENE_LEVEL_MENU = 2,
    SCENE_STAGE_MENU = 3,
    SCENE_GAMEPLAY = 4,
    SCENE_TERMS = 5,
    SCENE_AD_CONSENT = 6,
    SCENE_LANGUAGE = 7,
    SCENE_LAUNCH = 8,
};
