// The desktop's --play option: which stage to open once the first screen is up.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "src/app/QelPuzzleCommandLine.h"

namespace {

// Runs the command line parser on small argument lists and checks the level and stage it yields,
// with a lookup that finds nothing and a fixed assets path, so the outcome rests on the arguments
// alone.
std::variant<QelPuzzleOptions, std::string> parse(const std::vector<std::string>& arguments) {
    return QelPuzzleCommandLine::parse(arguments, [](const char*) -> const char* { return nullptr; }, "assets");
}

TEST(PlayOption, TakesLevelDashStageInEitherSpelling) {
    for (const auto& arguments : {std::vector<std::string>{"--play", "3-17"}, std::vector<std::string>{"--play=3-17"}}) {
        const auto parsed = parse(arguments);
        // The text is fetched only when the check fails, which is when the variant holds the error
        // string.
        ASSERT_TRUE(std::holds_alternative<QelPuzzleOptions>(parsed)) << std::get<std::string>(parsed);
        EXPECT_EQ(std::get<QelPuzzleOptions>(parsed).playStage, std::make_pair(3, 17));
    }
    EXPECT_FALSE(std::get<QelPuzzleOptions>(parse({})).playStage.has_value());
}

TEST(PlayOption, RefusesAnythingButTwoNumbersFromOne) {
    // "2-0" and "0-4" show that both numbers start at one; "2-5x" shows that trailing text is
    // refused, not cut off.
    for (const char* value : {"3", "3-", "-3-1", "0-4", "2-0", "2-5x", "2_5", "a-b"}) {
        const auto parsed = parse({"--play", value});
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << value;
        EXPECT_NE(std::get<std::string>(parsed).find("--play"), std::string::npos) << value;
    }
}

}  // namespace
