// The monkey's events, each run through the test driver and written as the script lines that replay it.
#include "engine/driver/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/driver/TestDriver.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Tries for a point that no avoided node covers.
constexpr int kPointTries = 12;
// The last nodes in drawing order that take touches, which are drawn over the others.
constexpr int kFrontTargets = 4;

// Two decimals are the grid that rounded() puts points on, so the text loses nothing of a rounded
// point.
std::string pointWords(const Vec2& point) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", static_cast<double>(point.x), static_cast<double>(point.y));
    return text;
}

}  // namespace

// The seed is read from options_ and not from the parameter, which has been moved from by then.
// This relies on options_ being declared before random_ in the class.
Monkey::Monkey(TestDriver& driver, Options options)
    : driver_(driver), options_(std::move(options)), random_(options_.seed) {}

// An event counts only when runEvent() did something. A kind that found no point is drawn again,
// so report.events reaches options_.events unless the app ends first.
Monkey::Report Monkey::run() {
    Report report;
    const std::uint64_t firstFrame = Director::getInstance()->getTotalFrames();
    while (report.events < options_.events) {
        eventLines_.clear();
        if (!runEvent()) {
            continue;
        }
        ++report.events;
        // Written and flushed event by event, so the lines of the finished events are already out
        // if a later event crashes the process.
        if (options_.record != nullptr) {
            *options_.record << eventLines_ << std::flush;
        }
        if (Director::getInstance()->hasEnded()) {
            // Only the first line of the event is kept: a press that ended the app is reported by
            // its "down" line, without the "frames" and "up" that followed.
            report.endedBy = eventLines_.substr(0, eventLines_.find('\n'));
            break;
        }
    }
    report.frames = Director::getInstance()->getTotalFrames() - firstFrame;
    return report;
}

bool Monkey::runEvent() {
    // Relative weights of the kinds of event, in the order of the cases below.
    static constexpr std::uint32_t kWeights[] = {30, 8, 15, 4, 7, 4, 6, 4, 2, 16};
    switch (random_.weighted(kWeights)) {
        case 0: return tap(true);
        case 1: return tap(false);
        case 2: return drag();
        case 3: return press();
        case 4: return severalFingers();
        case 5: return cancelledDrag();
        case 6: backKey(); return true;
        case 7: lifecycle(); return true;
        case 8: return wheel();
        default: wait(); return true;
    }
}

double Monkey::uniform(double lo, double hi) {
    return random_.uniform(lo, hi);
}

int Monkey::uniformInt(int lo, int hi) {
    return random_.between(lo, hi);
}

// 12.3456 becomes 12.35. The driver gets this value and the script line prints it, so reading the
// line back gives the same float.
Vec2 Monkey::rounded(const Vec2& point) {
    const auto round = [](float value) {
        return static_cast<float>(std::round(static_cast<double>(value) * 100.0) / 100.0);
    };
    return {round(point.x), round(point.y)};
}

// Tests the tree that pickPoint() read last. A matching node counts with its whole rectangle, even
// where another node is drawn over it.
bool Monkey::isAvoided(const Vec2& point) const {
    return std::any_of(tree_.begin(), tree_.end(), [&](const TreeDump::Entry& entry) {
        return entry.visible && entry.rect.containsPoint(point) &&
               std::any_of(options_.avoid.begin(), options_.avoid.end(),
                           [&](const NodeSelector& avoid) { return avoid.matches(entry); });
    });
}

bool Monkey::pickPoint(bool onInteractiveNode, Vec2& point) {
    tree_ = driver_.describeTree();
    const Rect visible = Director::getInstance()->getVisibleRect();
    std::vector<Rect> targets;
    if (onInteractiveNode) {
        for (const TreeDump::Entry& entry : tree_) {
            if (entry.interactive.value_or(false) && entry.visible && entry.opacity > 0 &&
                entry.rect.intersectsRect(visible)) {
                targets.push_back(entry.rect);
            }
        }
    }
    // Half the time one of the front-most few, which a popup or message puts on top of the rest.
    const int frontFew = std::min(static_cast<int>(targets.size()), kFrontTargets);
    for (int attempt = 0; attempt < kPointTries; ++attempt) {
        const int first = uniformInt(0, 1) == 0 ? static_cast<int>(targets.size()) - frontFew : 0;
        const int target = targets.empty() ? -1 : uniformInt(first, static_cast<int>(targets.size()) - 1);
        const Rect area = target < 0 ? visible : targets[static_cast<std::size_t>(target)];
        // Within the node and on screen; a node reaching off screen is touched where it shows.
        const float minX = std::max(area.getMinX(), visible.getMinX());
        const float maxX = std::min(area.getMaxX(), visible.getMaxX());
        const float minY = std::max(area.getMinY(), visible.getMinY());
        const float maxY = std::min(area.getMaxY(), visible.getMaxY());
        // x is drawn before y in statements of their own: the order a call's arguments are worked
        // out in differs between compilers and CPUs, and a replay must draw in one order.
        const auto x = static_cast<float>(uniform(minX, std::max(minX, maxX)));
        const auto y = static_cast<float>(uniform(minY, std::max(minY, maxY)));
        const Vec2 candidate = rounded(Vec2(x, y));
        if (!isAvoided(candidate)) {
            point = candidate;
            return true;
        }
    }
    return false;
}

void Monkey::line(const std::string& text) {
    eventLines_ += text;
    eventLines_ += '\n';
}

void Monkey::down(const Vec2& point, int finger) {
    driver_.touchDown(point, finger);
    line("down " + pointWords(point) + " " + std::to_string(finger));
}

void Monkey::move(const Vec2& point, int finger) {
    driver_.touchMove(point, finger);
    line("move " + pointWords(point) + " " + std::to_string(finger));
}

void Monkey::up(const Vec2& point, int finger) {
    driver_.touchUp(point, finger);
    line("up " + pointWords(point) + " " + std::to_string(finger));
}

void Monkey::cancel(int finger) {
    driver_.touchCancel(finger);
    line("cancel " + std::to_string(finger));
}

void Monkey::frames(int count) {
    driver_.advanceFrames(count);
    line("frames " + std::to_string(count));
}

bool Monkey::tap(bool onInteractiveNode) {
    Vec2 point;
    if (!pickPoint(onInteractiveNode, point)) {
        return false;
    }
    driver_.tap(point);
    line("tap " + pointWords(point));
    return true;
}

bool Monkey::drag() {
    Vec2 from;
    Vec2 to;
    // Seven drags in ten start on an interactive node, while the end may be anywhere. If the start
    // fails, the end is not picked at all.
    if (!pickPoint(uniformInt(0, 9) < 7, from) || !pickPoint(false, to)) {
        return false;
    }
    // At least one step, because the script's drag command refuses 0 and the recorded line has to
    // replay.
    const int steps = uniformInt(1, 12);
    driver_.drag(from, to, steps);
    line("drag " + pointWords(from) + " " + pointWords(to) + " " + std::to_string(steps));
    return true;
}

bool Monkey::press() {
    Vec2 point;
    if (!pickPoint(true, point)) {
        return false;
    }
    down(point, 0);
    // The finger rests for 5 to 90 frames, so both short and long holds occur.
    frames(uniformInt(5, 90));
    up(point, 0);
    frames(1);
    return true;
}

// Two or three fingers down at once, moving in turns, lifted or cancelled in any order.
bool Monkey::severalFingers() {
    const int fingers = uniformInt(2, 3);
    std::vector<Vec2> at(static_cast<std::size_t>(fingers));
    for (Vec2& point : at) {
        if (!pickPoint(uniformInt(0, 1) == 0, point)) {
            return false;
        }
    }
    for (int finger = 0; finger < fingers; ++finger) {
        down(at[static_cast<std::size_t>(finger)], finger);
        if (uniformInt(0, 1) == 0) {
            frames(1);
        }
    }
    for (int step = uniformInt(0, 6); step > 0; --step) {
        const int finger = uniformInt(0, fingers - 1);
        Vec2 to;
        if (pickPoint(false, to)) {
            at[static_cast<std::size_t>(finger)] = to;
            move(to, finger);
        }
        frames(1);
    }
    std::vector<int> order(static_cast<std::size_t>(fingers));
    for (int finger = 0; finger < fingers; ++finger) {
        order[static_cast<std::size_t>(finger)] = finger;
    }
    random_.shuffle(order);
    for (const int finger : order) {
        if (uniformInt(0, 4) == 0) {
            cancel(finger);
        } else {
            up(at[static_cast<std::size_t>(finger)], finger);
        }
        if (uniformInt(0, 1) == 0) {
            frames(1);
        }
    }
    frames(1);
    return true;
}

bool Monkey::cancelledDrag() {
    Vec2 from;
    Vec2 to;
    if (!pickPoint(true, from) || !pickPoint(false, to)) {
        return false;
    }
    down(from, 0);
    frames(1);
    // Halfway: from (100, 100) towards (300, 200) the finger moves to (200, 150). It is rounded
    // again because the middle of two rounded points can need a third decimal, as with 0.01 and
    // 0.02.
    move(rounded(from + (to - from) * 0.5f), 0);
    frames(1);
    cancel(0);
    frames(1);
    return true;
}

// One press, or two within the double-press window of a back key.
void Monkey::backKey() {
    static constexpr const char* kKeys[] = {"back", "back", "back", "escape", "backspace", "enter"};
    // "back" fills three of the six places and so comes up half the time. Each name here must be
    // one keyCodeFromName() knows, as the result is dereferenced directly.
    const char* key = kKeys[uniformInt(0, 5)];
    const int presses = uniformInt(0, 4) == 0 ? 2 : 1;
    for (int press = 0; press < presses; ++press) {
        driver_.keyTap(*keyCodeFromName(key));
        line(std::string("key ") + key);
        // The pause lies only between two presses; nothing follows the last one.
        if (press + 1 < presses) {
            frames(uniformInt(1, 15));
        }
    }
}

// Leaving the foreground and coming back, now and then twice in a row.
void Monkey::lifecycle() {
    driver_.enterBackground();
    line("background");
    if (uniformInt(0, 5) == 0) {
        driver_.enterBackground();
        line("background");
    }
    // Frames are asked for while the app is in the background, so the replay has them in the same
    // place.
    frames(uniformInt(1, 30));
    driver_.enterForeground();
    line("foreground");
    if (uniformInt(0, 5) == 0) {
        driver_.enterForeground();
        line("foreground");
    }
}

bool Monkey::wheel() {
    Vec2 point;
    if (!pickPoint(true, point)) {
        return false;
    }
    // Zero is a possible draw and is sent like the others. Notches are whole here, so the integer
    // in the line equals the value passed to the driver.
    const int notches = uniformInt(-3, 3);
    driver_.mouseScroll(point, static_cast<float>(notches));
    line("wheel " + pointWords(point) + " " + std::to_string(notches));
    return true;
}

// Mostly a few frames, sometimes seconds: animations finish, screens change, delays run out.
void Monkey::wait() {
    // One wait in four is long, 30 to 240 frames; the others last 1 to 20.
    const int count = uniformInt(0, 3) == 0 ? uniformInt(30, 240) : uniformInt(1, 20);
    frames(count);
}

}  // namespace engine
