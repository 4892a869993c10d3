// Reading the starting frame from "--frame".
#include "engine/platform/FrameOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Checks how a frame size is read, first from a single text by parseFrame and then from a whole
// argument vector by fromArguments. The second takes the frame arguments out of the caller's
// vector, so both the returned options and what remains of the vector are compared.
TEST(FrameOptionsTest, FrameValuesAreSizesOrPresets) {
    struct Case {
        const char* text;
        std::optional<Size> expected;
    };
    // The upper bound is inclusive: 16384 passes on both sides and 16385 is refused. A number too
    // big for 32 bits has to be refused rather than wrap into range, and preset names are
    // case-sensitive.
    const Case cases[] = {
        {"540x960", Size(540, 960)},
        {"1x1", Size(1, 1)},
        {"16384x16384", Size(16384, 16384)},
        {"phone20x9", Size(1080, 2400)},
        {"phone16x9", Size(1080, 1920)},
        {"tablet3x4", Size(1536, 2048)},
        {"", std::nullopt},
        {"540", std::nullopt},
        {"540x", std::nullopt},
        {"x960", std::nullopt},
        {"0x960", std::nullopt},
        {"-540x960", std::nullopt},
        {"540x960x2", std::nullopt},
        {"540 x 960", std::nullopt},
        {"16385x100", std::nullopt},
        {"99999999999x1", std::nullopt},
        {"Phone20x9", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FrameOptions::parseFrame(c.text), c.expected);
    }
}

TEST(FrameOptionsTest, FrameArgumentIsTakenOutAndTheRestKeptInOrder) {
    // Both spellings are given, and the later one wins: 720x1280 gives way to phone16x9, 1080 by
    // 1920.
    std::vector<std::string> args{"--assets", "dir", "--frame", "720x1280", "--frame=phone16x9", "-v"};
    const FrameOptions options = FrameOptions::fromArguments(args);
    EXPECT_EQ(options.frameSize, Size(1080, 1920));
    EXPECT_EQ(args, (std::vector<std::string>{"--assets", "dir", "-v"}));
}

TEST(FrameOptionsTest, UnreadableOrMissingValueKeepsTheDefaultAndIsLogged) {
    Log::setEchoToStderr(false);
    for (std::vector<std::string> args : {std::vector<std::string>{"--frame", "huge"},
                                          std::vector<std::string>{"--frame"},
                                          std::vector<std::string>{"--frame="}}) {
        // Emptied for each case, so the one expected line belongs to this case alone.
        Log::clear();
        const FrameOptions options = FrameOptions::fromArguments(args);
        EXPECT_EQ(options.frameSize, Size(540, 960));
        EXPECT_TRUE(args.empty());
        EXPECT_EQ(Log::lines().size(), 1u);
    }
    Log::setEchoToStderr(true);
}

}  // namespace
}  // namespace engine
