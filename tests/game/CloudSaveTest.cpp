// The cloud save: what it sends, how a read answer is merged, and what hostile answers cannot do.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "engine/base/Log.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleCloudMerge.h"
#include "src/progress/QelPuzzleCloudSaveMessages.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelCounts.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/progress/QelPuzzleSyncManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzleSettings.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace {

namespace messages = QelPuzzleCloudSaveMessages;
namespace keys = QelPuzzleStoredKeys;

// The host's answer for the player's identity. It is expected in request bodies and in the store,
// and must be absent from the log.
constexpr const char* kIdentity = "10157";

class CloudSaveTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        QelPuzzleSettings settings;
        settings.cloudSaveHost = "https://saves.example/";
        settings.cloudSaveUser = "qel";
        settings.cloudSavePassword = "s3cret";
        QelPuzzleSettings::makeCurrent(settings);
        // The level manager is shared between tests, so the level file is parsed only when no
        // levels are loaded yet.
        if (QelPuzzleLevelManager::create()->getLevelCount() == 0) {
            QelPuzzleLevelManager::create()->initParseFile();
        }
        host().setAnswer("getFBUserID", kIdentity);
    }

    // Returns the shared manager, whose link and read state carry over from one call to the next
    // within a test. The sender is installed on each call: it captures this fixture, so one left
    // by an earlier test would point to an object that is gone. Requests end up in sent_ instead
    // of on the network.
    QelPuzzleSyncManager& sync() {
        QelPuzzleSyncManager* manager = QelPuzzleSyncManager::create();
        manager->setRequestSender([this](engine::HttpRequest request) { sent_.push_back(std::move(request)); });
        return *manager;
    }

    static QelPuzzleGameManager& game() { return *QelPuzzleGameManager::create(); }

    // The answer to the read that syncProgress sent.
    void answerRead(const std::string& body, bool succeeded = true) {
        engine::HttpResponse response;
        // The tag marks this as the answer to a read; an answer with the write tag is not merged.
        response.tag = messages::kReadTag;
        response.succeeded = succeeded;
        response.responseCode = succeeded ? 200 : 0;
        response.body = body;
        sync().onResponseFromServer(response);
    }

    static bool completed(int level, int stage) { return game().isStageCompleted(level, stage); }
    static bool unlocked(int level, int stage) { return game().isStageUnlocked(level, stage); }

    // Requests in the order they were sent: after syncProgress the read is at index 0, and an
    // upload that follows it is at index 1.
    std::vector<engine::HttpRequest> sent_;
};

TEST(CloudSaveMessagesTest, BodiesAreCompactJsonInTheServicesFieldOrderWithValuesEscaped) {
    EXPECT_EQ(messages::readBody("qelpuzzle", "10157"), R"({"appId":"qelpuzzle","fbId":"10157"})");
    EXPECT_EQ(messages::writeBody("qelpuzzle", "10157", 7, 3, 17),
              R"({"appId":"qelpuzzle","fbId":"10157","hints":7,"lvl":[3,17]})");
    // A quote or backslash in an identity stays inside its string instead of adding fields.
    EXPECT_EQ(messages::readBody("qelpuzzle", R"(1","hints":99,"x":"\)"),
              R"({"appId":"qelpuzzle","fbId":"1\",\"hints\":99,\"x\":\"\\"})");
    // The bytes FF and FE never occur in UTF-8, so no JSON string can hold them and there is no
    // body at all.
    EXPECT_EQ(messages::readBody("qelpuzzle", "\xff\xfe"), std::nullopt);
}

TEST(CloudSaveMessagesTest, CredentialsAreBasicBase64WithPadding) {
    // RFC 7617's own example.
    EXPECT_EQ(messages::basicCredentials("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    // Base64 turns three bytes into four characters, so one byte left over needs two padding
    // signs, two need one, and a full group needs none.
    EXPECT_EQ(messages::base64("a"), "YQ==");
    EXPECT_EQ(messages::base64("ab"), "YWI=");
    EXPECT_EQ(messages::base64("abc"), "YWJj");
    EXPECT_EQ(messages::base64(""), "");
}

TEST_F(CloudSaveTest, TheReadAndTheWriteGoToTheServiceWithHeadersInOrder) {
    sync().syncProgress();
    // ASSERT rather than EXPECT, because the lines below index into sent_ and must not run when it
    // is empty.
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].method, engine::HttpRequest::Method::Post);
    EXPECT_EQ(sent_[0].url, "https://saves.example/getData");
    EXPECT_EQ(sent_[0].tag, "read");
    EXPECT_EQ(sent_[0].body, R"({"appId":"qelpuzzle","fbId":"10157"})");
    // The Authorization value comes from the user and password configured in SetUp.
    const std::vector<std::string> readHeaders{"Content-Type: application/json; charset=utf-8",
                                               "Authorization: Basic cWVsOnMzY3JldA=="};
    EXPECT_EQ(sent_[0].headers, readHeaders);
    // The identity in the body goes to the configured host alone, and a record is a few bytes.
    EXPECT_EQ(sent_[0].redirects, engine::HttpRequest::Redirects::None);
    EXPECT_EQ(sent_[0].maxBodyBytes, messages::kMaxAnswerBytes);

    // Progress is set after the read went out and before its answer arrives. The write below
    // carries [3,17], so the upload takes the progress as it stands when the answer is handled.
    game().setCurrentLevel(3);
    game().setCurrentStage(17);
    answerRead("{}");
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].url, "https://saves.example/saveData");
    EXPECT_EQ(sent_[1].tag, "write");
    EXPECT_EQ(sent_[1].body, R"({"appId":"qelpuzzle","fbId":"10157","hints":5,"lvl":[3,17]})");
    std::vector<std::string> writeHeaders = readHeaders;
    writeHeaders.emplace_back("Accept: application/json");
    EXPECT_EQ(sent_[1].headers, writeHeaders);
}

struct MergeCase {
    const char* name;
    // Four is the turning point. Below it the cloud's count replaces the local one even when
    // smaller: 3 against 2 gives 2. From four up the larger count wins: 7 against 2 stays 7, and 5
    // against 9 gives 9.
    int localHints;
    std::string answer;
    int hintsAfter;
    // True for an answer that parses as a JSON object, even when none of its members are usable;
    // an array, broken JSON or an oversized body leaves the device unlinked.
    bool linked;
    // Expected only when the answer gave the device something: more hints or new progress. Going
    // from 3 hints to 2 links the device without a popup.
    bool popup;
    // Requests sent after the read.
    std::size_t writes;
    // The furthest stage restored: the stages before it completed, it unlocked; {0, 0} for none.
    int restoredLevel;
    int restoredStage;
};

// Joins the fixture to the table, so each row runs as its own test with its own SetUp.
class CloudMergeTable : public CloudSaveTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(CloudMergeTable, ReadAnswerMergesIntoTheDevice) {
    const MergeCase& c = GetParam();
    // Set before the read is answered, since the merge compares the cloud's count with the one on
    // the device.
    game().setHintCount(c.localHints);
    sync().syncProgress();
    ASSERT_EQ(sent_.size(), 1u);
    answerRead(c.answer);

    EXPECT_EQ(game().getHintCount(), c.hintsAfter);
    EXPECT_EQ(sync().isLinked(), c.linked);
    EXPECT_EQ(QelPuzzleUserDefaultManager::create()->getStringForKey(keys::kUserFacebookId), c.linked ? kIdentity : "");
    EXPECT_EQ(sync().getRestoredPopupRequested(), c.popup);
    // The read itself is the one subtracted. Only the row with the empty record expects an upload.
    EXPECT_EQ(sent_.size() - 1, c.writes);
    // Nothing restored means that a fresh device's state is still there: the first stage not
    // completed and the second still locked.
    if (c.restoredLevel == 0) {
        EXPECT_FALSE(completed(1, 1));
        EXPECT_FALSE(unlocked(1, 2));
        return;
    }
    QelPuzzleLevelManager* catalogue = QelPuzzleLevelManager::create();
    // For [3,10], levels 1 and 2 must be complete, then stages 1 to 9 of level 3. Stage 10 is open
    // but not completed, and stage 11 and level 4 stay locked.
    for (int level = 1; level < c.restoredLevel; ++level) {
        EXPECT_TRUE(game().isLevelCompleted(level)) << "level " << level;
    }
    EXPECT_TRUE(game().isLevelUnlocked(c.restoredLevel));
    for (int stage = 1; stage < c.restoredStage; ++stage) {
        EXPECT_TRUE(completed(c.restoredLevel, stage)) << "stage " << stage;
    }
    EXPECT_TRUE(unlocked(c.restoredLevel, c.restoredStage));
    EXPECT_FALSE(completed(c.restoredLevel, c.restoredStage));
    // The last stage of a level has no next one to check, as in the row clamped to stage 50 of
    // level 12.
    if (c.restoredStage < catalogue->getStageCount(c.restoredLevel)) {
        EXPECT_FALSE(unlocked(c.restoredLevel, c.restoredStage + 1));
    }
    EXPECT_FALSE(game().isLevelUnlocked(c.restoredLevel + 1));
    // Saved in the same flush as the link: a fresh start finds it on disk.
    EXPECT_TRUE(reopenStoreFile()->getBool(keys::stageUnlocked(c.restoredLevel, c.restoredStage)));
}

// The padding alone is 1 << 20 = 1048576 bytes, far over the 64 KiB limit. The 9 hints in front
// would show up in the count if the body were parsed anyway.
const std::string kHugeBody = R"({"hints":9,"pad":")" + std::string(1 << 20, 'x') + R"("})";
// Valid JSON of 8 + 30000 + 30000 + 1 = 60009 bytes, just under the 65536 of the limit, so this
// row tests the depth of nesting and not the size.
const std::string kDeepButSmall = R"({"deep":)" + std::string(30000, '[') + std::string(30000, ']') + "}";

// The rows with unusable hint counts start from 2 local hints, because below four a count that was
// accepted would replace the local one and be noticed; with 5, a -1 would lose in either case. The
// stage 99999999999 does not fit in 32 bits and must still clamp to 50. The NUL row passes its
// length of 13, since a plain literal would end at the NUL and leave a valid record.
INSTANTIATE_TEST_SUITE_P(
    CloudSave, CloudMergeTable,
    ::testing::Values(
        MergeCase{"CloudHintsBelowLocalFourOrMoreKeepLocal", 7, R"({"hints":2,"lvl":[3,10]})", 7, true, true, 0, 3, 10},
        MergeCase{"CloudHintsWinWhenLocalIsBelowFour", 3, R"({"hints":2,"lvl":[3,10]})", 2, true, true, 0, 3, 10},
        MergeCase{"TheLargerCountWinsFromFourUp", 5, R"({"hints":9})", 9, true, true, 0, 0, 0},
        MergeCase{"FourLocalHintsAreKeptOverFewerInTheCloud", 4, R"({"hints":2})", 4, true, false, 0, 0, 0},
        MergeCase{"FewerHintsWinBelowFourButRestoreNothing", 3, R"({"hints":2})", 2, true, false, 0, 0, 0},
        MergeCase{"AnEmptyRecordUploadsThisDeviceAndShowsNothing", 5, "{}", 5, true, false, 1, 0, 0},
        MergeCase{"OtherMembersAreIgnored", 5, R"({"lvl":[2,1,9],"name":"x"})", 5, true, true, 0, 2, 1},
        MergeCase{"AHugeLevelIsClampedToTheLastLevel", 5, R"({"lvl":[2147483647,1]})", 5, true, true, 0, 12, 1},
        MergeCase{"AHugeStageIsClampedToTheLevelsLastStage", 5, R"({"lvl":[12,99999999999]})", 5, true, true, 0, 12, 50},
        MergeCase{"ANegativeLevelIsNoProgress", 5, R"({"lvl":[-3,10]})", 5, true, false, 0, 0, 0},
        MergeCase{"AFractionalStageIsNoProgress", 5, R"({"lvl":[3,1.5]})", 5, true, false, 0, 0, 0},
        MergeCase{"LevelZeroIsNoProgress", 5, R"({"lvl":[0,0]})", 5, true, false, 0, 0, 0},
        MergeCase{"TheFirstStageAddsNothingToAFreshDevice", 5, R"({"lvl":[1,1]})", 5, true, false, 0, 1, 1},
        MergeCase{"WrongTypesAreIgnored", 5, R"({"hints":"9","lvl":"3,10"})", 5, true, false, 0, 0, 0},
        MergeCase{"HintsOutOfRangeAreIgnored", 2, R"({"hints":100001})", 2, true, false, 0, 0, 0},
        MergeCase{"HugeHintsAreIgnored", 2, R"({"hints":1e20})", 2, true, false, 0, 0, 0},
        MergeCase{"NegativeHintsAreIgnored", 2, R"({"hints":-1})", 2, true, false, 0, 0, 0},
        MergeCase{"DeepNestingWithinTheLimitParsesAndChangesNothing", 5, kDeepButSmall, 5, true, false, 0, 0, 0},
        MergeCase{"UnclosedDeepNestingIsNotParsed", 5, std::string(60000, '['), 5, false, false, 0, 0, 0},
        MergeCase{"AnAnswerOverSixtyFourKibIsRefused", 5, kHugeBody, 5, false, false, 0, 0, 0},
        MergeCase{"AJsonArrayIsNotARecord", 5, R"([{"hints":9}])", 5, false, false, 0, 0, 0},
        MergeCase{"InvalidUtf8IsNotParsed", 5, "{\"hints\":9,\"n\":\"\xC3\x28\"}", 5, false, false, 0, 0, 0},
        MergeCase{"NotJsonIsNotParsed", 5, "<html>", 5, false, false, 0, 0, 0},
        MergeCase{"ANulByteMakesTheAnswerMalformed", 5, std::string("{\"hints\":9}\0{", 13), 5, false, false, 0, 0, 0}),
    QelPuzzleTestCaseName());

// A catalogue of three levels of 50, 100 and 50 stages.
class ThreeLevels : public QelPuzzleLevelCounts {
public:
    int getLevelCount() const override { return 3; }
    // Levels outside 1 to 3 have no stages.
    int getStageCount(int level) const override { return level == 2 ? 100 : level == 1 || level == 3 ? 50 : 0; }
};

TEST(CloudMergeTest, TheRecordIsClampedToTheCatalogueBeforeAnyFlagIsSet) {
    // The level is clamped first and the stage then against that level's count: {4, 7} becomes {3,
    // 7}, and {2, 101} becomes {2, 100}. A level below 1 gives no progress, while a stage below 1
    // becomes 0 and keeps its level. The lowest int is written as a difference because 2147483648
    // does not itself fit in an int.
    const struct {
        int level;
        int stage;
        // {0, 0}: nothing to restore.
        int clampedLevel;
        int clampedStage;
    } cases[] = {
        {2, 40, 2, 40},
        {3, 50, 3, 50},
        {2147483647, 1, 3, 1},
        {4, 7, 3, 7},
        {3, 2147483647, 3, 50},
        {2, 101, 2, 100},
        {2, -5, 2, 0},
        {1, 0, 1, 0},
        {0, 10, 0, 0},
        {-2147483647 - 1, 10, 0, 0},
    };
    const ThreeLevels catalogue;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "-" + std::to_string(c.stage));
        const std::optional<QelPuzzleCloudMerge::CloudProgress> clamped =
            QelPuzzleCloudMerge::clampToCatalogue({c.level, c.stage}, catalogue);
        // A clampedLevel of 0 in the table stands for an empty result.
        ASSERT_EQ(clamped.has_value(), c.clampedLevel != 0);
        if (clamped) {
            EXPECT_EQ(clamped->level, c.clampedLevel);
            EXPECT_EQ(clamped->stage, c.clampedStage);
        }
    }
}

TEST_F(CloudSaveTest, LocalProgressBeyondTheCloudsStays) {
    game().setHintCount(5);
    // Written straight to the store, so stage 7 of level 5 is complete without the stages before
    // it. The cloud's [2,4] reaches less far, and merging it may add flags but not clear this one.
    QelPuzzleUserDefaultManager::create()->setBoolForKey(true, keys::stageCompleted(5, 7));
    sync().syncProgress();
    answerRead(R"({"lvl":[2,4]})");
    EXPECT_TRUE(completed(5, 7));
    EXPECT_TRUE(completed(2, 3));
}

TEST_F(CloudSaveTest, AFailedReadLeavesTheDeviceUnlinkedAndASecondLoginSendsNothing) {
    sync().syncProgress();
    answerRead("", false);
    EXPECT_FALSE(sync().isLinked());
    // The request stays marked as made although it failed, and the next syncProgress sends
    // nothing.
    EXPECT_TRUE(sync().getReadRequested());
    sync().syncProgress();
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_FALSE(sync().getRestoredPopupRequested());
}

TEST_F(CloudSaveTest, OnceLinkedAnotherIdentityNeitherReadsNorRelinks) {
    sync().syncProgress();
    // An empty record both links the device and uploads its progress, which accounts for two
    // requests before the identity changes.
    answerRead("{}");
    ASSERT_EQ(sent_.size(), 2u);
    host().setAnswer("getFBUserID", "99999");
    sync().syncProgress();
    EXPECT_EQ(sent_.size(), 2u);
    // Writes still go out after the change, but under the identity that was linked and stored, not
    // the one the host now reports.
    sync().writeCurrentProgressToServer();
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_NE(sent_[2].body.find(R"("fbId":"10157")"), std::string::npos) << sent_[2].body;
    EXPECT_EQ(QelPuzzleUserDefaultManager::create()->getStringForKey(keys::kUserFacebookId), kIdentity);
}

TEST_F(CloudSaveTest, AnswersToWritesOrToNoReadAndUnlinkedWritesChangeNothing) {
    // No read was sent in this test, so the device is unlinked and this write has to be dropped.
    sync().writeCurrentProgressToServer();
    EXPECT_TRUE(sent_.empty());
    engine::HttpResponse answer;
    answer.succeeded = true;
    // Would raise the hints to 99 and unlock levels up to 12 if it were merged, so the checks
    // below would notice.
    answer.body = R"({"hints":99,"lvl":[12,50]})";
    // A write's answer is never merged, and a read's answer counts only while a read is awaited.
    for (const char* tag : {messages::kWriteTag, messages::kReadTag}) {
        answer.tag = tag;
        sync().onResponseFromServer(answer);
        EXPECT_FALSE(sync().isLinked()) << tag;
        EXPECT_EQ(game().getHintCount(), 5) << tag;
        EXPECT_FALSE(game().isLevelUnlocked(2)) << tag;
    }
}

TEST_F(CloudSaveTest, AHostOfAnotherSchemeTurnsTheCloudSaveOffWithOneLogLine) {
    QelPuzzleSettings settings = QelPuzzleSettings::current();
    settings.cloudSaveHost = "http://saves.example";
    QelPuzzleSettings::makeCurrent(settings);
    // Both entry points meet the refused host, yet the count below allows one line for the two
    // together.
    sync().syncProgress();
    sync().writeCurrentProgressToServer();
    EXPECT_TRUE(sent_.empty());
    int lines = 0;
    for (const std::string& line : engine::Log::lines()) {
        lines += line.find("other than https://") != std::string::npos ? 1 : 0;
        // Checked on every line and not just the one about the scheme, so the password cannot slip
        // into another message.
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(CloudSaveTest, TheIdentityIsNeverLogged) {
    sync().syncProgress();
    answerRead(R"({"hints":9,"lvl":[3,10]})");
    // Without a completed link the log might lack the identity simply because nothing had
    // happened.
    ASSERT_TRUE(sync().isLinked());
    for (const std::string& line : engine::Log::lines()) {
        EXPECT_EQ(line.find(kIdentity), std::string::npos) << line;
    }
}

TEST(CloudSaveServiceBaseTest, TheServiceIsReachedOverHttpsOnly) {
    // Builds its own settings and passes them in, so the current settings stay untouched and no
    // fixture is needed.
    const auto base = [](const char* host) {
        QelPuzzleSettings settings;
        settings.cloudSaveHost = host;
        return QelPuzzleSyncManager::serviceBase(settings);
    };
    EXPECT_EQ(base("https://127.0.0.1:8443"), "https://127.0.0.1:8443");
    // The scheme is matched without regard to case and kept as spelled, and all trailing slashes
    // go, so that a path can be appended with one slash.
    EXPECT_EQ(base("HTTPS://saves.example//"), "HTTPS://saves.example");
    EXPECT_EQ(base("saves.example"), "https://saves.example");
    EXPECT_EQ(base(""), std::nullopt);
    // A scheme with no host after it counts as no service, like the empty setting.
    EXPECT_EQ(base("https://"), std::nullopt);
    EXPECT_EQ(base("http://saves.example"), std::nullopt);
    EXPECT_EQ(base("ftp://saves.example"), std::nullopt);
}

}  // namespace
