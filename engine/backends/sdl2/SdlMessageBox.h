// The desktop message box: SDL's simple message box, or a log line where no display can show one.
#pragma once

#include "engine/platform/MessageBox.h"

struct SDL_Window;

namespace engine {

class SdlMessageBox : public MessageBox {
public:
    // parent may be null; the box is then not tied to a window.
    explicit SdlMessageBox(SDL_Window* parent = nullptr) : parent_(parent) {}

    void show(const std::string& message, const std::string& title) override;

private:
    SDL_Window* parent_;
};

}  // namespace engine
