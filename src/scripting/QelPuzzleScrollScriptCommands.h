// Script commands for driving scroll views the way a player does, with real finger events.
#pragma once

#include <optional>
#include <string>

namespace engine {
class NodeSelector;
class ScriptRunner;
class TestDriver;
}  // namespace engine

class QelPuzzleScrollScriptCommands {
public:
    // Adds to `runner`:
    //   scroll-to-node SELECTOR   drags the scroll view holding the first visible node that matches
    //                             (tag=N, name=S, text=S or image=S) until the node lies wholly inside
    //                             the view's window; a script error when that cannot be done
    static void registerCommands(engine::ScriptRunner& runner);

    // The drag itself: strokes of finger 9 inside the window, each a short lead past the start
    // threshold, the movement in frames, a still final move (so the list does not coast) and time to
    // settle. Nothing when the node ends up inside the window; otherwise what stood in the way.
    static std::optional<std::string> scrollToNode(engine::TestDriver& driver, const engine::NodeSelector& selector);
};
