// Which strings every URL opener accepts as URLs.
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/RecordingUrlOpener.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, OnlyStringsWithASchemeAndNoControlCharactersAreURLs) {
    struct Case {
        const char* url;
        bool acceptable;
    };
    // The accepted rows have a scheme, a colon and something after it. "https:" fails because
    // nothing follows the colon, ":nothing" because nothing comes before it, and "9ttp" because a
    // scheme must begin with a letter. The last three rows put a newline, a DEL and a tab inside
    // otherwise good addresses.
    const Case cases[] = {
        {"https://example.com/index1.html?app=com.example", true},
        {"http://example.com", true},
        {"mailto:help@example.com?subject=A b", true},
        {"market://details?id=com.example", true},
        {"x-custom+1.2:rest", true},
        {"https://example.com/a; touch /tmp/x", true},  // harmless as one argument
        {"", false},
        {"-", false},
        {"--help", false},
        {"-https://example.com", false},
        {"example.com/page", false},
        {"/etc/passwd", false},
        {"https:", false},
        {":nothing", false},
        {"9ttp://example.com", false},
        {"ht tp://example.com", false},
        {"https://example.com/\nline", false},
        {"https://example.com/\x7f", false},
        {"https://exa\tmple.com", false},
    };
    for (const Case& c : cases) {
        // Names the failing row, since one loop checks them all.
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::isAcceptableURL(c.url), c.acceptable);
    }
}

TEST(UrlOpenerTest, RecordingOpenerKeepsAcceptedURLsOnly) {
    Log::setEchoToStderr(false);
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.openURL("https://example.com/a"));
    EXPECT_FALSE(opener.openURL("--help"));
    EXPECT_TRUE(opener.openURL("mailto:a@example.com"));
    EXPECT_EQ(opener.openedURLs(), (std::vector<std::string>{"https://example.com/a", "mailto:a@example.com"}));
    // The echo setting is static and outlives this test, so it is turned back on for the tests
    // that run after it.
    Log::setEchoToStderr(true);
}

}  // namespace
}  // namespace engine
