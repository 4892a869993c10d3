// Named notifications: sender filters, and observers changing while a post runs.
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {
namespace {

// Registers lambdas with the shared notification center, posts by name, and compares the order of
// the calls collected in calls_ with what is expected. The addresses of the three int members
// serve as observer identities; their values are never read. The center outlives each test, so it
// is reset on both sides of one: counts start from nothing, and no lambda that captured the
// fixture stays registered after the fixture is gone.
class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { center().reset(); }
    void TearDown() override { center().reset(); }
    static NotificationCenter& center() { return NotificationCenter::getInstance(); }

    std::vector<std::string> calls_;
    int a_ = 0, b_ = 0, c_ = 0;  // identities of three observers
};

TEST_F(NotificationCenterTest, SenderFilterAndNameSelectTheObservers) {
    struct Poster : Ref {};
    Poster poster;
    Ref* senderRef = &poster;
    center().addObserver(&a_, [&](Ref*) { calls_.push_back("any"); }, "Back");
    // The last argument limits this observer to posts that carry the same sender, while an
    // observer registered without one hears every post of its name.
    center().addObserver(&b_, [&](Ref* object) { calls_.push_back(object == senderRef ? "filtered" : "wrong"); },
                         "Back", senderRef);
    center().addObserver(&c_, [&](Ref*) { calls_.push_back("other name"); }, "Other");

    center().postNotification("Back", senderRef);
    // With no sender given, the filtered observer is skipped, so this post adds only the second
    // "any".
    center().postNotification("Back");
    EXPECT_EQ(calls_, (std::vector<std::string>{"any", "filtered", "any"}));
}

TEST_F(NotificationCenterTest, RemovalDuringAPostTakesEffectAtOnce) {
    center().addObserver(&a_, [&](Ref*) {
        calls_.push_back("a");
        // The callback drops its own registration while it is running, so the center has to cope
        // with its list changing in the middle of a post.
        center().removeObserver(&a_, "Back");  // itself
        center().removeAllObservers(&b_);     // one not yet called
    }, "Back");
    center().addObserver(&b_, [&](Ref*) { calls_.push_back("b"); }, "Back");
    center().addObserver(&c_, [&](Ref*) { calls_.push_back("c"); }, "Back");

    // The first post logs "a" and then "c", as b is gone before its turn. The second finds only c,
    // which gives a, c, c.
    center().postNotification("Back");
    center().postNotification("Back");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "c", "c"}));
    EXPECT_EQ(center().getObserverCount(), 1u);
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostHearsTheNextOne) {
    center().addObserver(&a_, [&](Ref*) {
        calls_.push_back("a");
        // This runs again on the second post, but b is registered under "Back" by then and the
        // repeat is ignored, so "b" is logged once.
        center().addObserver(&b_, [&](Ref*) { calls_.push_back("b"); }, "Back");
    }, "Back");

    center().postNotification("Back");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a"}));
    center().postNotification("Back");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, DuplicateRegistrationIsIgnoredAndRemoveAllCounts) {
    Log::setEchoToStderr(false);
    center().addObserver(&a_, [&](Ref*) { calls_.push_back("first"); }, "Back");
    center().addObserver(&a_, [&](Ref*) { calls_.push_back("second"); }, "Back");
    // Another name makes this a separate registration of the same observer, which is why removing
    // everything later returns 2.
    center().addObserver(&a_, [&](Ref*) { calls_.push_back("pause"); }, "Pause");
    Log::setEchoToStderr(true);

    center().postNotification("Back");
    EXPECT_EQ(calls_, (std::vector<std::string>{"first"}));
    EXPECT_EQ(center().removeAllObservers(&a_), 2u);
    center().postNotification("Pause");
    EXPECT_EQ(calls_.size(), 1u);
}

}  // namespace
}  // namespace engine
