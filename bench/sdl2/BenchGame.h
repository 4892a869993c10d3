// The game set up as its executable sets it up, in a fresh environment, for benchmarks that play it.
#pragma once

#include <functional>
#include <optional>

#include "src/app/QelPuzzleAppDelegate.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

class QelPuzzleGameplayMenu;

// A returning player past the tutorial, levels and stages unlocked. Construct, make a backend, then
// launch(); one at a time per process.
class BenchGame {
public:
    BenchGame();
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Launches the app on the backend made since; the stage `level`-`stage` opens once the first
    // screen is up.
    void launch(int level, int stage);

    // Runs `frame` until the puzzle screen takes fingers (at most ten seconds of frames); null when it
    // never does.
    static QelPuzzleGameplayMenu* waitForPlayablePuzzle(const std::function<void()>& frame);

private:
    std::optional<QelPuzzleTestEnvironment> environment_;
    QelPuzzleAppDelegate delegate_;
};
