// Names of keys, for scripts and command lines.
#include "engine/events/KeyCode.h"

#include <array>
#include <utility>

namespace engine {

// Looks a name up by exact, case-sensitive comparison in a small constant table, so "Tab" gives
// nullopt.
std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, KeyCode>, 11> kNames{{
        {"back", KeyCode::Back},
        {"escape", KeyCode::Back},
        {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},
        {"enter", KeyCode::Enter},
        {"space", KeyCode::Space},
        {"left", KeyCode::Left},
        {"right", KeyCode::Right},
        {"up", KeyCode::Up},
        {"down", KeyCode::Down},
        {"menu", KeyCode::Menu},
    }};
    // "back" and "escape" share a code, so the table cannot be turned round to give one name per
    // key.
    for (const auto& [keyName, code] : kNames) {
        if (keyName == name) {
            return code;
        }
    }
    return std::nullopt;
}

}  // namespace engine
