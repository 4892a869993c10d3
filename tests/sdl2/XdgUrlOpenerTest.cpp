// The desktop URL opener hands the URL over as one argument, never through a shell.
#include "engine/backends/sdl2/XdgUrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class XdgUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qel_opener_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        opener_ = dir_ / "fake-opener";
        // Writes the argument count, then each argument between brackets, one per line.
        std::ofstream(opener_) << "#!/bin/sh\n"
                               << "{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '"
                               << (dir_ / "argv").string() << "'\n";
        fs::permissions(opener_, fs::perms::owner_all);
        Log::setEchoToStderr(false);
    }
    void TearDown() override {
        Log::setEchoToStderr(true);
        fs::remove_all(dir_);
    }

    std::string recordedArgv() const {
        std::ifstream in(dir_ / "argv");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    fs::path opener_;
};

TEST_F(XdgUrlOpenerTest, UrlReachesTheProgramAsOneArgumentAndRunsNoCommand) {
    const std::string marker = (dir_ / "marker").string();
    const std::string urls[] = {
        "https://example.com/page?a=1&b=2",
        "https://example.com/x; touch " + marker,
        "https://example.com/$(touch " + marker + ")",
        "https://example.com/`touch " + marker + "`",
        "mailto:help@example.com?subject=Hi there (VER-1.0)&body=\"quoted\" 'single'",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        {
            XdgUrlOpener opener(opener_.string());
            ASSERT_TRUE(opener.openURL(url));
        }
        EXPECT_EQ(recordedArgv(), "1\n[" + url + "]\n");
        EXPECT_FALSE(fs::exists(marker));
    }
}

TEST_F(XdgUrlOpenerTest, RefusedUrlsStartNothing) {
    for (const std::string url : {"--help", "/etc/passwd"}) {
        SCOPED_TRACE(url);
        XdgUrlOpener opener(opener_.string());
        EXPECT_FALSE(opener.openURL(url));
    }
    EXPECT_FALSE(fs::exists(dir_ / "argv"));
}

TEST_F(XdgUrlOpenerTest, MissingProgramIsLoggedAndReportsFailure) {
#ifdef QEL_UNDER_EMULATOR
    GTEST_SKIP() << "qemu's user mode spawns by a plain fork, so posix_spawnp reports a missing program as started";
#endif
    Log::clear();
    XdgUrlOpener opener((dir_ / "no-such-opener").string());
    EXPECT_FALSE(opener.openURL("https://example.com"));
    const auto lines = Log::lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("no-such-opener"), std::string::npos);
}

}  // namespace
}  // namespace engine
