// Puts the SDL2_image decoder and the SDL2_ttf fonts in place for the engine: what the desktop
// backends (window and headless) and the desktop tools decode images and measure text with.
#pragma once

namespace engine {

class SdlMedia {
public:
    // Installs each of the two where nothing is installed yet (a test's own stays). Main thread.
    static void install();
};

}  // namespace engine
