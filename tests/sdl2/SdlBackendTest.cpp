// The desktop backend under the dummy video driver: frame size, painting only what changed, input
// mapping, background and foreground, and window pictures matching the offscreen ones.
#include "engine/backends/sdl2/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/backends/sdl2/Screenshot.h"
#include "engine/backends/sdl2/SdlMixerAudioEngine.h"
#include "engine/backends/sdl2/SdlUrlOpener.h"
#include "engine/backends/sdl2/XdgUrlOpener.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "tests/engine/EngineTestFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An absolute system path that may not exist on a given machine, so users must check for it first.
const char* const kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// Counts the two transitions, so that a test can tell one notification from several for the same
// change.
class CountingDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// A 320 × 480 window over a 320 × 480 design, so window, frame and world differ only in the y axis.
class SdlBackendTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // window that did not open.
        ASSERT_TRUE(backend_.open(options(Size(320, 480))));
        backend_.applyFrameSize();
        director()->setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        // The application outlives this fixture, so TearDown has to take the pointer to this
        // member back.
        Application::getInstance().setDelegate(&delegate_);
        // Start from an empty queue: earlier windows leave their own events behind.
        SDL_PumpEvents();
        // Pumping comes first so that events still waiting in the system are in the queue when it
        // is emptied.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        Application::getInstance().setDelegate(nullptr);
        EngineTest::TearDown();
    }

    static SdlBackend::Options options(Size frame) {
        SdlBackend::Options o;
        o.frameSize = frame;
        return o;
    }

    // SDL copies the event into its queue, so the address of a local parameter is enough.
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    // Motion and button events keep their position in different members of the SDL_Event union,
    // hence the two branches. Coordinates are window pixels with y running down.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Notches as SDL counts them: positive turned away from the user.
    static SDL_Event wheel(int x, int y, float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        e.wheel.preciseY = notches;
        // The whole-notch count drops fractions: 0.5 notches give 0 here and survive only in
        // preciseY.
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.direction = direction;
        return e;
    }
    // Finger positions are fractions of the window, not pixels: x 0.5 in a 320 wide window is 160.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Only the scancode is filled in, so the key tests exercise the mapping by scancode and not by
    // key symbol.
    static SDL_Event key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event simple(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    SDL_Event window(SDL_WindowEventID id) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // Window events carry the id of the window they belong to, and the backend must ignore
        // those of other windows. The id exists only once the backend is open, so this helper is
        // not static.
        e.window.windowID = backend_.getWindowId();
        e.window.event = static_cast<Uint8>(id);
        return e;
    }

    SdlBackend backend_;
    CountingDelegate delegate_;
};

TEST_F(SdlBackendTest, InstallsDesktopServicesWhileOpen) {
    // A dynamic_cast of a pointer gives null for another type, so this checks which implementation
    // is installed without calling it.
    EXPECT_NE(dynamic_cast<SdlMixerAudioEngine*>(&Services::audio()), nullptr);
    {
        // The inner scope destroys the second backend while the fixture's own is still open. What
        // is left installed afterwards is the recording engine, not the first backend's mixer:
        // services belong to the process and not to one backend.
        SdlBackend second;
        EXPECT_TRUE(second.open(options(Size(100, 100))));
    }
    // Closing a backend puts the stand-ins back.
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&Services::audio()), nullptr);
}

// The desktop starts its opener program; the phone, which has none, hands links to SDL.
TEST_F(SdlBackendTest, LinksLeaveThroughTheOpenerTheOptionsChoose) {
    // The fixture's options leave linkOpener at its default, which is the desktop's choice.
    EXPECT_NE(dynamic_cast<XdgUrlOpener*>(&Services::urlOpener()), nullptr);
    SdlBackend phone;
    SdlBackend::Options phoneOptions = options(Size(100, 100));
    phoneOptions.linkOpener = SdlBackend::Options::LinkOpener::Sdl;
    // Opening a second backend replaces the services the first one installed, so the next check
    // sees the phone's opener.
    ASSERT_TRUE(phone.open(phoneOptions));
    EXPECT_NE(dynamic_cast<SdlUrlOpener*>(&Services::urlOpener()), nullptr);
}

// SDL reads the user's languages from LANG, then LANGUAGE (a colon-separated list) on the desktop.
TEST(SdlPreferredLanguage, IsTheFirstLanguageTheSystemNamesAsItsCode) {
    // The value is copied into a string because a later setenv may invalidate the pointer getenv
    // returned. An empty optional records that the variable was not set, which differs from being
    // set to nothing.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> lang = keep("LANG");
    const std::optional<std::string> language = keep("LANGUAGE");
    // A null pointer means the variable is unset. The rows show that region and encoding are
    // dropped (de_DE.UTF-8 gives de), that only the first entry of a list counts, that LANG wins
    // over LANGUAGE, and that with neither set the result is empty.
    const struct {
        const char* lang;
        const char* language;
        const char* preferred;
    } cases[] = {
        {"de_DE.UTF-8", nullptr, "de"},
        {nullptr, "sv_SE:en_GB", "sv"},
        {"fr_FR.UTF-8", "es", "fr"},
        {nullptr, nullptr, ""},
    };
    const auto put = [](const char* name, const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    for (const auto& c : cases) {
        // Unset variables are shown as a dash, since a std::string must not be built from a null
        // pointer.
        SCOPED_TRACE(std::string(c.lang != nullptr ? c.lang : "-") + " " + (c.language != nullptr ? c.language : "-"));
        put("LANG", c.lang);
        put("LANGUAGE", c.language);
        EXPECT_EQ(SdlBackend::preferredLanguage(), c.preferred);
    }
    // The environment is shared by the whole process, so later tests need the old values back. The
    // loop uses EXPECT and not ASSERT, so a failed row does not return before this.
    put("LANG", lang ? lang->c_str() : nullptr);
    put("LANGUAGE", language ? language->c_str() : nullptr);
}

TEST_F(SdlBackendTest, FrameIsTheRequestedSizeEvenWhenTheWindowIsShownSmaller) {
    EXPECT_EQ(backend_.getFrameSize(), Size(320, 480));
    SdlBackend large;
    ASSERT_TRUE(large.open(options(Size(1080, 2400))));
    // The frame keeps the size asked for, however large the window itself comes out, so layout
    // does not depend on the screen at hand.
    EXPECT_EQ(large.getFrameSize(), Size(1080, 2400));
}

TEST_F(SdlBackendTest, OnlyFramesThatChangeArePainted) {
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 255));
    scene()->addChild(layer);
    // The first step paints the new scene; the two after it find nothing changed, so three steps
    // count as one painted frame.
    backend_.stepFrame();
    backend_.stepFrame();
    backend_.stepFrame();
    EXPECT_EQ(backend_.getPaintedFrames(), 1u);
    // One changed colour is enough to make the next frame differ from the one painted last.
    layer->setColor(Color3B(200, 20, 30));
    backend_.stepFrame();
    EXPECT_EQ(backend_.getPaintedFrames(), 2u);
    // An exposed window may have lost its contents, so it is painted again although the scene is
    // the same.
    push(window(SDL_WINDOWEVENT_EXPOSED));
    backend_.stepFrame();
    EXPECT_EQ(backend_.getPaintedFrames(), 3u);
}

TEST_F(SdlBackendTest, MouseAndFingersBecomeTouchesInFramePixels) {
    std::ostringstream seen;
    Node* target = Node::create();
    scene()->addChild(target);
    auto* listener = EventListenerTouchOneByOne::create();
    // Writes the touch id and its location in world points, where y runs up from the bottom.
    const auto note = [&seen](const char* what, Touch* touch) {
        seen << what << touch->getId() << '@' << touch->getLocation().x << ',' << touch->getLocation().y << ' ';
    };
    listener->onTouchBegan = [&](Touch* t, Event*) {
        note("began", t);
        // Accepting the touch is what brings its moves and its end to this listener.
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { note("moved", t); };
    listener->onTouchEnded = [&](Touch* t, Event*) { note("ended", t); };
    Director::getInstance()->getEventDispatcher()->addListener(listener, target);

    push(mouse(SDL_MOUSEMOTION, 10, 10));  // no button held: not a touch
    // Window y 80 is counted from the top, so the world y is 480 - 80 = 400.
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
    push(mouse(SDL_MOUSEMOTION, 110, 90));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 100));
    // x is 0.5 * 320 = 160; y is 0.25 * 480 = 120 from the top, which is 480 - 120 = 360 in the
    // world.
    push(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    push(finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    push(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    backend_.pollInput();
    // The mouse is touch 0 and the finger becomes touch 1: listeners see small ids, not SDL's
    // 9001. One poll handles the whole queue in the order it was pushed.
    EXPECT_EQ(seen.str(), "began0@100,400 moved0@110,390 ended0@120,380 began1@160,360 moved1@160,240 ended1@160,240 ");
}

TEST_F(SdlBackendTest, WheelTurnsReachListenersAtThePointerCountedAsScrollingDown) {
    std::ostringstream seen;
    auto* listener = EventListenerMouse::create();
    listener->onMouseScroll = [&seen](EventMouse* event) {
        seen << event->getLocation().x << ',' << event->getLocation().y << ' ' << event->getScrollY() << ' ';
    };
    Director::getInstance()->getEventDispatcher()->addListener(listener, scene());
    // Paints the scene once beforehand, so that any further painted frame must come from the
    // wheel.
    backend_.stepFrame();
    ASSERT_EQ(backend_.getPaintedFrames(), 1u);

    push(wheel(100, 80, -1.0f));  // towards the user: scrolls down
    push(wheel(10, 470, 0.5f));   // a smooth wheel's half notch away from the user
    // A flipped direction says that SDL's sign is already reversed. Here -2 means two notches away
    // from the user, so the scroll value stays -2, whereas the unflipped -1 above becomes 1.
    push(wheel(10, 470, -2.0f, SDL_MOUSEWHEEL_FLIPPED));
    SDL_Event fromTouch = wheel(10, 10, 1.0f);
    fromTouch.wheel.which = SDL_TOUCH_MOUSEID;  // touch screens scroll by their fingers
    push(fromTouch);
    push(wheel(10, 10, 0.0f));  // sideways only
    backend_.stepFrame();
    // Three of the five events arrive; the one from a touch screen and the one without vertical
    // movement are dropped. Window y 470 becomes 480 - 470 = 10.
    EXPECT_EQ(seen.str(), "100,400 1 10,10 -0.5 10,10 -2 ");
    EXPECT_EQ(backend_.getPaintedFrames(), 2u) << "a turn repaints even when nothing moved";
    // The turns are used up by now, so a step without new input paints nothing.
    backend_.stepFrame();
    EXPECT_EQ(backend_.getPaintedFrames(), 2u);
}

TEST_F(SdlBackendTest, EscapeAndTheBackKeyAreBackAndBackspaceIsBackspace) {
    std::ostringstream seen;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](KeyCode code, Event*) { seen << "down" << static_cast<int>(code) << ' '; };
    listener->onKeyReleased = [&](KeyCode code, Event*) { seen << "up" << static_cast<int>(code) << ' '; };
    Director::getInstance()->getEventDispatcher()->addListener(listener, scene());

    push(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    push(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    // SDL repeats the key-down event while a key is held. Listeners must get one press only, so
    // this event adds nothing to the expected text.
    SDL_Event repeat = key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    repeat.key.repeat = 1;
    push(repeat);
    push(key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    push(key(SDL_KEYDOWN, SDL_SCANCODE_F7));  // not an engine key
    backend_.pollInput();
    // The numbers are the KeyCode values, so renumbering that enum changes this text. Escape and
    // the back key both give 6 and backspace gives 7; the second down6 is the back key, which is
    // never released here.
    EXPECT_EQ(seen.str(), "down6 up6 down6 down7 ");
}

TEST_F(SdlBackendTest, LosingAndRegainingTheForegroundReachTheApplicationOnceEach) {
    // These three events all report the same loss of the foreground. The backend has to remember
    // that it is already in the background, or the delegate would be told three times.
    push(simple(SDL_APP_WILLENTERBACKGROUND));
    push(simple(SDL_APP_DIDENTERBACKGROUND));
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    backend_.pollInput();
    EXPECT_EQ(delegate_.backgrounds, 1);
    EXPECT_EQ(delegate_.foregrounds, 0);
    // The same holds for the way back: three events, one notification.
    push(simple(SDL_APP_WILLENTERFOREGROUND));
    push(simple(SDL_APP_DIDENTERFOREGROUND));
    push(window(SDL_WINDOWEVENT_RESTORED));
    backend_.pollInput();
    EXPECT_EQ(delegate_.foregrounds, 1);
    SDL_Event otherWindow = window(SDL_WINDOWEVENT_HIDDEN);
    // An id that is not the backend's window: hiding some other window must leave the count at 1.
    otherWindow.window.windowID += 100;
    push(otherWindow);
    backend_.pollInput();
    EXPECT_EQ(delegate_.backgrounds, 1);
    // Hidden and shown within one poll are still two changes. Neither may be swallowed because the
    // state ends where it began.
    push(window(SDL_WINDOWEVENT_HIDDEN));
    push(window(SDL_WINDOWEVENT_SHOWN));
    backend_.pollInput();
    EXPECT_EQ(delegate_.backgrounds, 2);
    EXPECT_EQ(delegate_.foregrounds, 2);
}

TEST_F(SdlBackendTest, LosingFocusOrTheForegroundCancelsTheFingersThatAreDown) {
    std::ostringstream seen;
    Node* target = Node::create();
    scene()->addChild(target);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch* t, Event*) {
        seen << "began" << t->getId() << ' ';
        return true;
    };
    listener->onTouchEnded = [&seen](Touch* t, Event*) { seen << "ended" << t->getId() << ' '; };
    listener->onTouchCancelled = [&seen](Touch* t, Event*) { seen << "cancelled" << t->getId() << ' '; };
    Director::getInstance()->getEventDispatcher()->addListener(listener, target);

    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
    push(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    // Losing the focus cancels both touches that are down, the mouse's and the finger's.
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Their ends arrive after the focus has gone: nothing is left to end.
    push(mouse(SDL_MOUSEBUTTONUP, 120, 100));
    push(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // A press after the cancellation is a new touch and gets id 0 again, so the cancelled ids are
    // free for reuse.
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
    // Entering the background cancels on its own, without a focus event before it. The release
    // that follows finds no touch to end.
    push(simple(SDL_APP_DIDENTERBACKGROUND));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 100));
    backend_.pollInput();
    EXPECT_EQ(seen.str(), "began0 began1 cancelled0 cancelled1 began0 cancelled0 ");
    // Only the background event counts here: losing the focus cancels touches but does not send
    // the application to the background.
    EXPECT_EQ(delegate_.backgrounds, 1);
}

TEST_F(SdlBackendTest, QuitRequestLeavesTheLoop) {
    // Queued before the loop starts because runUntilEnd does not return until the loop is over.
    push(simple(SDL_QUIT));
    backend_.runUntilEnd();
    EXPECT_TRUE(backend_.wantsToQuit());
}

TEST_F(SdlBackendTest, WindowPictureMatchesTheOffscreenScreenshot) {
    // A gradient gives the rows different colours, so a picture that is flipped or shifted in one
    // of the two paths raises the difference.
    scene()->addChild(LayerGradient::create(Color4B(20, 30, 120, 255), Color4B(220, 80, 40, 255)));
    if (fs::exists(kRoboto)) {
        Label* label = Label::createWithTTF("Same picture", kRoboto, 30);
        label->setPosition(160, 240);
        // Turned text has slanted edges, where two ways of painting are most likely to disagree.
        label->setRotation(20);
        scene()->addChild(label);
    }
    Director::getInstance()->drawFrame(0.0f);
    const fs::path dir = fs::temp_directory_path() / ("qel_window_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string windowShot = (dir / "window.png").string();
    const std::string offscreenShot = (dir / "offscreen.png").string();
    // A reference to the director's own list. No frame is drawn between the two saves, so both
    // pictures come from the same commands.
    const CommandList& commands = Director::getInstance()->getCommandList();
    ASSERT_TRUE(backend_.saveWindowScreenshot(commands, windowShot));
    ASSERT_TRUE(saveScreenshot(commands, backend_.getFrameSize(), offscreenShot));

    SDL_Surface* a = IMG_Load(windowShot.c_str());
    SDL_Surface* b = IMG_Load(offscreenShot.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both are brought to the same byte layout, because the loop below compares raw bytes.
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    // The loop uses the size of the first picture for both, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(ca->w, cb->w);
    ASSERT_EQ(ca->h, cb->h);
    long total = 0;
    for (int y = 0; y < ca->h; ++y) {
        // Each surface has its own pitch, so the row start is worked out separately for each.
        const auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
        const auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w * 4; ++x) {
            total += std::abs(ra[x] - rb[x]);
        }
    }
    // The average is over every channel of every pixel: 320 * 480 * 4 = 614,400 values. A mean
    // below 1 allows for small rounding differences between window and offscreen painting.
    const double meanDifference = static_cast<double>(total) / (ca->w * ca->h * 4.0);
    EXPECT_LT(meanDifference, 1.0);
    for (SDL_Surface* s : {a, b, ca, cb}) {
        SDL_FreeSurface(s);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
