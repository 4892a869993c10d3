// Random input of a restless player: taps, drags, several fingers, cancels, keys, lifecycle and waits.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/base/SeededRandom.h"
#include "engine/base/Types.h"
#include "engine/driver/NodeSelector.h"

namespace engine {

class TestDriver;

// Every event goes through the TestDriver, the path real input takes. Most taps and drags start on a
// node that says it takes touches (the tree dump's "interactive"), so the monkey reaches whatever
// screens, buttons and pieces the app shows without knowing any of them; the rest land anywhere in
// the visible area. Points inside a node an avoid selector matches are never touched (the app's quit
// button, say). The same seed over the same app gives the same events.
//
// Each event is also written, as the script lines that replay it exactly (coordinates rounded to
// what is written), to `record` when given: a failing run leaves a plain script behind.
class Monkey {
public:
    struct Options {
        std::uint32_t seed = 1;
        int events = 1000;
        std::vector<NodeSelector> avoid;
        std::ostream* record = nullptr;
    };

    // What a run did.
    struct Report {
        int events = 0;
        std::uint64_t frames = 0;
        // Empty when the app still runs; else the line of the event after which it ended.
        std::string endedBy;
    };

    Monkey(TestDriver& driver, Options options);

    // Runs the events; stops early when the app ends (Director::end).
    Report run();

private:
    // One event of a randomly chosen kind; false when no point could be chosen for it (nothing done).
    bool runEvent();
    // On a node that takes touches, or anywhere.
    bool tap(bool onInteractiveNode);
    bool drag();
    bool press();
    bool severalFingers();
    bool cancelledDrag();
    void backKey();
    void lifecycle();
    bool wheel();
    void wait();

    // A point on a node that takes touches (none: anywhere), or anywhere; false when every try fell
    // on an avoided node.
    bool pickPoint(bool onInteractiveNode, Vec2& point);
    bool isAvoided(const Vec2& point) const;
    double uniform(double lo, double hi);
    int uniformInt(int lo, int hi);
    // Rounded to what the script line shows, so that a replay touches the very same point.
    static Vec2 rounded(const Vec2& point);

    // The driver call and its script line, together.
    void down(const Vec2& point, int finger);
    void move(const Vec2& point, int finger);
    void up(const Vec2& point, int finger);
    void cancel(int finger);
    void frames(int count);
    void line(const std::string& text);

    TestDriver& driver_;
    Options options_;
    SeededRandom random_;
    std::vector<TreeDump::Entry> tree_;
    std::string eventLines_;
};

}  // namespace engine
