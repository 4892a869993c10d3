// What an app implements so the engine can start it and tell it about background and foreground.
#pragma once

namespace engine {

// Bits the app asks for when the rendering surface is made.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisampling = 0;
};

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // Called first, before the surface exists.
    virtual ContextAttributes initGLContextAttrs() { return {}; }
    // Called once when the surface is ready; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
