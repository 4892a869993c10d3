// A modal notice with one OK button, shown by the platform over the game.
#pragma once

#include <string>

namespace engine {

class MessageBox {
public:
    virtual ~MessageBox() = default;

    // Shows the text and returns when the player has dismissed it (or at once when it is only logged).
    virtual void show(const std::string& message, const std::string& title) = 0;
};

}  // namespace engine
