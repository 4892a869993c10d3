// Keys the engine reports. Backends map their own codes onto these.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Values are fixed: the game compares Back and Backspace numerically. Escape is reported as Back,
// the way a desktop stands in for the hardware back key.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Backspace = 7,
    Tab = 8,
    Enter = 9,
    Space = 10,
    Left = 11,
    Right = 12,
    Up = 13,
    Down = 14,
    Menu = 15,
};

// "back", "escape" (= Back), "backspace", "tab", "enter", "space", "left", "right", "up", "down",
// "menu"; nullopt for anything else.
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace engine
