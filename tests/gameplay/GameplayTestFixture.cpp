// Per-test launch of the game, the puzzle screen on a chosen stage, and finger-driven piece moves.
#include "GameplayTestFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/platform/Application.h"
#include "src/app/QelPuzzleGameWiring.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/levels/QelPuzzleLevelFileReader.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/scene/QelPuzzleSlideMenuInterface.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "tests/support/QelPuzzleTestDrag.h"

namespace {

// The stage the next puzzle screen is built from; none means the catalogue's.
std::optional<QelPuzzleLevelDetails> pendingStage;

// Feeds a test's own stage to the real puzzle layer by overriding the one call that supplies the
// level record; the rest of the layer runs unchanged.
class TestGameplayLayer : public QelPuzzleGameplayLayer {
public:
    static TestGameplayLayer* create(std::optional<QelPuzzleLevelDetails> record) {
        auto* layer = new TestGameplayLayer(std::move(record));
        layer->autorelease();
        // Initialisation is a separate step after construction because record_ must be set and the
        // override in force by then; a virtual call made from the base constructor would not reach
        // this class.
        layer->initLayer();
        return layer;
    }
    const QelPuzzleLevelDetails* getCurrentLevelFile() override {
        // The pointer refers to the layer's own copy, so it is valid only while the layer lives.
        // Without a record the base class answers.
        return record_ ? &*record_ : QelPuzzleGameplayLayer::getCurrentLevelFile();
    }

private:
    explicit TestGameplayLayer(std::optional<QelPuzzleLevelDetails> record) : record_(std::move(record)) {}
    std::optional<QelPuzzleLevelDetails> record_;
};

class TestGameplayMenu : public QelPuzzleGameplayMenu {
public:
    static TestGameplayMenu* create() {
        auto* menu = new TestGameplayMenu();
        menu->autorelease();
        menu->initMenu();
        return menu;
    }

protected:
    // pendingStage is copied, not moved, so another puzzle screen built later in the same test
    // gets the same stage until openPuzzle() replaces it or TearDown() clears it.
    QelPuzzleGameplayLayer* makeGameplayLayer() override { return TestGameplayLayer::create(pendingStage); }
};

// Ignores the animation times and shows or hides its node at once, so tests need not wait for the
// side menu to slide.
class StandInSlideMenu : public QelPuzzleSlideMenuInterface {
public:
    StandInSlideMenu() : node_(engine::Node::create()) { node_->setVisible(false); }
    engine::Node* getSlideMenuNode() override { return node_.get(); }
    float getDistanceToMove() override { return GameplayTest::kSlideMenuWidth; }
    void playAppearAnimation(float) override { node_->setVisible(true); }
    void playDisappearAnimation(float) override { node_->setVisible(false); }

private:
    // Holds a reference of its own, so the node lives at least as long as this object.
    engine::RefPtr<engine::Node> node_;
};

}  // namespace

// The order matters: environment and driver first, then stored values, then the launch, then the
// makers for screens opened later. A failed ASSERT here leaves only this function, not the calling
// test.
void GameplayTest::launch(const Options& options) {
    // Wired as the executable wires it; the puzzle screen and the side menu are the test's own.
    environment_.emplace(QelPuzzleTestEnvironment::Options{.searchPaths = {},
                                                           .connect = &QelPuzzleGameWiring::connect,
                                                           .disconnect = &QelPuzzleGameWiring::disconnect});
    QelPuzzleTutorialOverlay::setMaker(options.overlay);
    engine::HeadlessBackend::Options frame;
    frame.frameSize = options.frame;
    driver_ = std::make_unique<engine::TestDriver>(frame);
    // As a returning player would have left them; the first-launch values come first.
    QelPuzzleUserDefaultManager* store = QelPuzzleUserDefaultManager::create();
    // Stored before the application launches, so the game starts with these values already in
    // place.
    store->setBoolForKey(options.tutorial, QelPuzzleStoredKeys::kNeedsTutorial);
    store->setIntForKey(options.hints, QelPuzzleStoredKeys::kHintCount);
    if (!options.language.empty()) {
        store->setStringForKey(options.language, QelPuzzleStoredKeys::kLanguage);
    }

    engine::Application::getInstance().setDelegate(&delegate_);
    ASSERT_TRUE(engine::Application::getInstance().launch());
    // Replaces the maker of the puzzle screen before openPuzzle() asks for one; a screen made
    // earlier would not read pendingStage.
    QelPuzzleScene::create()->getScreenTable().setMaker(SCENE_GAMEPLAY, [] { return TestGameplayMenu::create(); });
    if (options.slideMenu) {
        // The scene keeps the menu for the rest of the run; the test's fixture outlives that run.
        QelPuzzleScene::create()->setSlideMenuMaker([this] {
            slideMenu_ = std::make_unique<StandInSlideMenu>();
            return slideMenu_.get();
        });
    }
    // Runs the splash through in simulated time; the check after it catches a launch that takes
    // longer.
    driver_->advanceSeconds(4.7);
    ASSERT_TRUE(game().getGameLaunched());
}

void GameplayTest::TearDown() {
    // The variable is global and would otherwise carry this test's stage into the next one.
    pendingStage.reset();
    // The scene, gone with the environment, held the side menu until then.
    environment_.reset();
    slideMenu_.reset();
    driver_.reset();
}

// Writes the rows as the JSON text of a stage file and runs it through the game's own reader. The
// rows {"3 5", ". 7"} become [["3","5"],["","7"]].
QelPuzzleLevelDetails GameplayTest::stage(const std::vector<std::string>& rows) {
    std::string json = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        json += r == 0 ? "[" : ",[";
        std::size_t start = 0;
        bool first = true;
        while (start < rows[r].size()) {
            // After the last word find() gives npos, and min() turns that into the row's length;
            // start then passes the end and the loop stops.
            const std::size_t end = std::min(rows[r].find(' ', start), rows[r].size());
            const std::string word = rows[r].substr(start, end - start);
            start = end + 1;
            // Two spaces in a row give an empty word, which is skipped, so rows can be padded. An
            // empty cell has to be written as a dot.
            if (word.empty()) {
                continue;
            }
            json += (first ? "\"" : ",\"") + (word == "." ? std::string() : word) + "\"";
            first = false;
        }
        json += "]";
    }
    json += "]";
    std::optional<QelPuzzleLevelDetails> record = QelPuzzleLevelFileReader::convertLevelText(json, "test stage");
    EXPECT_TRUE(record.has_value()) << json;
    // An unreadable stage has already been reported above; an empty record is returned so that the
    // caller still gets a value.
    return record.value_or(QelPuzzleLevelDetails{});
}

void GameplayTest::openPuzzle(std::optional<QelPuzzleLevelDetails> record, int level, int stageNumber) {
    pendingStage = std::move(record);
    game().setCurrentLevel(level);
    game().setCurrentStage(stageNumber);
    // Read before loading, because the answer decides whether the new screen must be added by
    // hand: with nothing on display, the first screen is put up by the call below.
    const bool screenOnDisplay = scene().getCurrentScene() != nullptr;
    scene().loadNextScene(SCENE_GAMEPLAY);
    if (!screenOnDisplay) {
        scene().addNextScene(engine::Vec2::ZERO);
    }
    // Waits at most 120 frames and stops at the first one where the puzzle screen is current, its
    // layer takes fingers and the game is not paused.
    for (int frame = 0; frame < 120; ++frame) {
        auto* screen = dynamic_cast<QelPuzzleGameplayMenu*>(scene().getCurrentScene());
        if (screen != nullptr && screen->getGameplayLayer()->getUserInteraction() && !game().getGamePaused()) {
            return;
        }
        driver_->advanceFrames(1);
    }
    FAIL() << "the puzzle screen did not become playable";
}

QelPuzzleScene& GameplayTest::scene() const {
    return *QelPuzzleScene::create();
}

QelPuzzleGameManager& GameplayTest::game() const {
    return *QelPuzzleGameManager::create();
}

// Needs the puzzle screen to be current, so call it, and the helpers built on it such as layer(),
// board() and piece(), only after openPuzzle().
QelPuzzleGameplayMenu& GameplayTest::menu() const {
    auto* screen = dynamic_cast<QelPuzzleGameplayMenu*>(scene().getCurrentScene());
    EXPECT_NE(screen, nullptr);
    return *screen;
}

QelPuzzleGameplayLayer& GameplayTest::layer() const {
    return *menu().getGameplayLayer();
}

QelPuzzleAnswerLayer& GameplayTest::board() const {
    return *layer().getAnswerLayer();
}

QelPuzzleOptionLayer& GameplayTest::piece(enumCellType type) const {
    QelPuzzleOptionLayer* found = board().getOptionalLayer(type);
    EXPECT_NE(found, nullptr) << "no piece of colour " << type;
    return *found;
}

// Grid positions count from 1, with y rising from the bottom row: in the stage {"3 3", "5 5", "1
// ."} the cell at the top left is (1, 3).
QelPuzzleGridCell& GameplayTest::cellAt(int x, int y) const {
    for (QelPuzzleGridCell* cell : board().getAllGridCells()) {
        if (cell->getGridID() == engine::Vec2(static_cast<float>(x), static_cast<float>(y))) {
            return *cell;
        }
    }
    ADD_FAILURE() << "no board cell at " << x << ", " << y;
    // The failure is recorded already; the first cell only gives the reference something to refer
    // to.
    return *board().getAllGridCells().front();
}

engine::Vec2 GameplayTest::cellCentre(int x, int y) const {
    return board().getBaseCellLayer()->convertToWorldSpace(cellAt(x, y).getPosition());
}

// Computed from the cell size alone, so it also works where the shape has a gap. With cells of 100
// by 100, (3, 1) gives (250, 50) in the cell layer's space.
engine::Vec2 GameplayTest::gridCentre(int x, int y) const {
    const engine::Size cell = layer().getCellSize();
    return board().getBaseCellLayer()->convertToWorldSpace(
        engine::Vec2((static_cast<float>(x) - 0.5f) * cell.width, (static_cast<float>(y) - 0.5f) * cell.height));
}

engine::Vec2 GameplayTest::firstCellCentre(QelPuzzleOptionLayer& piece) {
    return QelPuzzleTestDrag::firstCellCentre(piece);
}

void GameplayTest::dragFirstCellTo(QelPuzzleOptionLayer& piece, const engine::Vec2& target) {
    QelPuzzleTestDrag::dragFirstCellTo(*driver_, piece, target);
}

void GameplayTest::dragCentreTo(QelPuzzleOptionLayer& piece, const engine::Vec2& centre) {
    const engine::Vec2 from = firstCellCentre(piece);
    driver_->touchDown(from);
    driver_->advanceFrames(1);
    // Measured a frame after the touch, when the piece hangs at full size; its offset from the
    // finger in the tray would be different.
    const engine::Vec2 lift = piece.getParent()->convertToWorldSpace(piece.getPosition()) - from;
    // With the finger at (100, 200) and the piece at (130, 200), lift is (30, 0), so a centre of
    // (300, 500) needs the finger at (270, 500).
    const engine::Vec2 to = centre - lift;
    driver_->touchMove(to);
    driver_->advanceFrames(1);
    driver_->touchUp(to);
    driver_->advanceFrames(1);
}

void GameplayTest::tapHintButton() {
    QelPuzzleCustomButton* button = menu().getHintBtn();
    ASSERT_NE(button, nullptr);
    // The button's position is in the menu's space, while the driver taps world points.
    driver_->tap(menu().convertToWorldSpace(button->getPosition()));
}
