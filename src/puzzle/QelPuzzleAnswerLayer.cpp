// Building the board and deciding where a dropped piece may stay.
#include "src/puzzle/QelPuzzleAnswerLayer.h"

#include <algorithm>

#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleCellImage.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleNodeSearch.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/puzzle/QelPuzzlePieceShuffle.h"

namespace {

constexpr int kCellZ = 1;
constexpr float kStartBoundsMin = 1000.0f;
const engine::Vec2 kBoardAnchor(0.5f, 1.0f);
const engine::Vec2 kBoardScreenFraction(0.5f, 0.89f);
// Hint overlays blink between these opacities, this long each way.
constexpr std::uint8_t kHintDimOpacity = 76;
constexpr std::uint8_t kHintBrightOpacity = 255;
constexpr float kHintBlinkTime = 0.7f;

QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

QelPuzzleAnswerLayer* QelPuzzleAnswerLayer::create() {
    auto* layer = new QelPuzzleAnswerLayer();
    layer->autorelease();
    layer->setAnchorPoint(kBoardAnchor);
    layer->setPosition(game().getScreenPosition(kBoardScreenFraction));
    layer->setCascadeOpacityEnabled(true);
    return layer;
}

QelPuzzleGameplayLayer* QelPuzzleAnswerLayer::gameplayLayer() const {
    return QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayLayer>(this);
}

// --- building ---------------------------------------------------------------------------------------

void QelPuzzleAnswerLayer::createLevel() {
    removeAllChildren();
    baseCellLayer_ = nullptr;
    optionalLayers_.clear();
    allGridCells_.clear();

    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    const QelPuzzleLevelDetails* level = gameplay != nullptr ? gameplay->getCurrentLevelFile() : nullptr;
    if (level == nullptr) {
        engine::Log::write("QelPuzzleAnswerLayer: no stage record to build a board from");
        return;
    }
    const engine::Size cell = gameplay->getCellSize();
    calculateNodeSize(*level);

    const auto columns = static_cast<int>(level->columnCount);
    for (auto y = static_cast<int>(minRow_); y <= static_cast<int>(maxRow_); ++y) {
        for (auto x = static_cast<int>(minColumn_); x <= static_cast<int>(maxColumn_); ++x) {
            const auto index = static_cast<std::size_t>(columns * (y - 1) + (x - 1));
            const enumCellType code = index < level->cells.size() ? level->cells[index] : CELL_NONE;
            if (code == CELL_NONE) {
                continue;
            }
            QelPuzzleGridCell* gridCell = QelPuzzleGridCell::create();
            gridCell->initGridCell(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), code);
            baseCellLayer_->addChild(gridCell, kCellZ);
            if (std::find(allHintCellType_.begin(), allHintCellType_.end(), code) == allHintCellType_.end()) {
                allHintCellType_.push_back(code);
            }
            gridCell->setPosition((static_cast<float>(x) - minColumn_ + 0.5f) * cell.width,
                                  (static_cast<float>(y) - minRow_ + 0.5f) * cell.height);
            allGridCells_.push_back(gridCell);
            addInOptionalLayer(gridCell);
        }
    }

    correctPlacement_ = true;
    std::sort(allHintCellType_.begin(), allHintCellType_.end());
    shuffleOptionalLayers();

    const engine::Rect holder = game().getWorldRect(baseCellLayer_);
    answerPanelRect_ = engine::Rect(holder.origin.x - cell.width, holder.origin.y - cell.height,
                                    holder.size.width + 2.0f * cell.width, holder.size.height + 2.0f * cell.height);
}

void QelPuzzleAnswerLayer::calculateNodeSize(const QelPuzzleLevelDetails& level) {
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    const engine::Size cell = gameplay != nullptr ? gameplay->getCellSize() : QelPuzzleGameplayLayer::measureCellSize();
    minRow_ = kStartBoundsMin;
    minColumn_ = kStartBoundsMin;
    maxRow_ = 0.0f;
    maxColumn_ = 0.0f;
    for (int x = 1; x <= static_cast<int>(level.columnCount); ++x) {
        for (int y = 1; y <= static_cast<int>(level.rowCount); ++y) {
            if (level.cellTypeAt(x, y) == CELL_NONE) {
                continue;
            }
            const auto column = static_cast<float>(x);
            const auto row = static_cast<float>(y);
            minColumn_ = std::min(minColumn_, column);
            maxColumn_ = std::max(maxColumn_, column);
            minRow_ = std::min(minRow_, row);
            maxRow_ = std::max(maxRow_, row);
        }
    }
    setContentSize(engine::Size(level.columnCount * cell.width, level.rowCount * cell.height));

    baseCellLayer_ = engine::Node::create();
    baseCellLayer_->setCascadeOpacityEnabled(true);
    baseCellLayer_->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    baseCellLayer_->setContentSize(engine::Size((maxColumn_ - minColumn_ + 1.0f) * cell.width,
                                                (maxRow_ - minRow_ + 1.0f) * cell.height));
    addChild(baseCellLayer_);
    baseCellLayer_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void QelPuzzleAnswerLayer::addInOptionalLayer(QelPuzzleGridCell* cell) {
    const enumCellType type = cell->getCellType();
    if (type == CELL_EMPTY) {
        return;
    }
    QelPuzzleOptionLayer* piece = getOptionalLayer(type);
    if (piece == nullptr) {
        piece = QelPuzzleOptionLayer::create(type);
        optionalLayers_.emplace_back(piece);
    }
    piece->addGridCell(cell->getPosition());
}

void QelPuzzleAnswerLayer::shuffleOptionalLayers() {
    QelPuzzlePieceShuffle::shuffle(optionalLayers_, QelPuzzlePieceShuffle::drawSeed());
}

// --- dropping ---------------------------------------------------------------------------------------

std::vector<QelPuzzleGridCell*> QelPuzzleAnswerLayer::getCollidedCells(const engine::Rect& rect) {
    std::vector<QelPuzzleGridCell*> collided;
    for (QelPuzzleGridCell* cell : allGridCells_) {
        if (game().getWorldRect(cell).intersectsRect(rect)) {
            collided.push_back(cell);
        }
    }
    return collided;
}

bool QelPuzzleAnswerLayer::checkForPlacement(QelPuzzleOptionLayer* piece) {
    if (!game().rectContainsRect(answerPanelRect_, game().getWorldRect(piece))) {
        piece->resetPosition();
        return false;
    }
    if (piece->getChildren().empty()) {
        return false;
    }
    engine::Node* firstCell = piece->getChildren().front();
    const engine::Vec2 firstCentre = piece->convertToWorldSpace(firstCell->getPosition());

    QelPuzzleGridCell* nearest = nullptr;
    float nearestDistance = kNearestCellStart;
    for (QelPuzzleGridCell* cell : getCollidedCells(game().getWorldRect(firstCell))) {
        const float distance = baseCellLayer_->convertToWorldSpace(cell->getPosition()).distance(firstCentre);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = cell;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    const engine::Vec2 offset = baseCellLayer_->convertToWorldSpace(nearest->getPosition()) - firstCentre;
    piece->setPosition(piece->getPosition() + offset);
    return checkForAllCells(piece);
}

QelPuzzleGridCell* QelPuzzleAnswerLayer::cellAtWorldCentre(const engine::Vec2& worldCentre) const {
    for (QelPuzzleGridCell* cell : allGridCells_) {
        if (baseCellLayer_->convertToWorldSpace(cell->getPosition()).distance(worldCentre) < kCellMatchDistance) {
            return cell;
        }
    }
    return nullptr;
}

bool QelPuzzleAnswerLayer::checkForAllCells(QelPuzzleOptionLayer* piece) {
    const enumCellType colour = piece->getCellType();
    std::vector<QelPuzzleGridCell*> matched;
    for (engine::Node* pieceCell : piece->getChildren()) {
        QelPuzzleGridCell* cell = cellAtWorldCentre(piece->convertToWorldSpace(pieceCell->getPosition()));
        // Cells the piece holds itself carry its colour, so an overlapping move finds them free.
        if (cell == nullptr || (cell->getOccupied() && cell->getOccupiedType() != colour)) {
            for (QelPuzzleGridCell* done : matched) {
                done->resetAnswer();
            }
            return false;
        }
        matched.push_back(cell);
    }
    piece->updatePlacementCells(matched);

    const bool correct =
        std::all_of(matched.begin(), matched.end(), [](QelPuzzleGridCell* cell) { return cell->getIsCorrectEnum(); });
    if (correct) {
        const auto entry = std::find(allHintCellType_.begin(), allHintCellType_.end(), colour);
        if (entry != allHintCellType_.end()) {
            allHintCellType_.erase(entry);
        }
    }
    // A covered shape is solved wherever each piece lies on it.
    if (allCellsOccupied()) {
        if (QelPuzzleGameplayLayer* gameplay = gameplayLayer()) {
            gameplay->showGameOverPopup();
        }
    }
    return correct || !game().getTutorial();
}

bool QelPuzzleAnswerLayer::checkForOptionalRect(QelPuzzleOptionLayer* piece) {
    engine::Rect freeSpace = game().getScreenRect();
    freeSpace.size.height *= kFreeSpaceHeightFactor;
    const engine::Rect board = baseCellLayer_ != nullptr ? game().getWorldRect(baseCellLayer_) : engine::Rect::ZERO;
    QelPuzzleGameplayMenu* menu = QelPuzzleNodeSearch::findAncestor<QelPuzzleGameplayMenu>(this);
    // Without a hint button there is nothing to keep clear (its rectangle would be the zero one).
    const bool avoidHint = menu != nullptr && menu->getHintBtn() != nullptr;
    const engine::Rect hint = avoidHint ? menu->getCurrentHintRect() : engine::Rect::ZERO;
    for (engine::Node* pieceCell : piece->getChildren()) {
        const engine::Rect cell = game().getWorldRect(pieceCell);
        if (cell.intersectsRect(board) || !game().rectContainsRect(freeSpace, cell) ||
            (avoidHint && cell.intersectsRect(hint))) {
            return false;
        }
    }
    return true;
}

bool QelPuzzleAnswerLayer::allCellsOccupied() const {
    return std::all_of(allGridCells_.begin(), allGridCells_.end(),
                       [](QelPuzzleGridCell* cell) { return cell->getOccupied(); });
}

void QelPuzzleAnswerLayer::checkForGameOver() {
    if (!allCellsOccupied()) {
        return;
    }
    if (QelPuzzleGameplayLayer* gameplay = gameplayLayer()) {
        gameplay->showGameOverPopup();
    }
}

engine::Rect QelPuzzleAnswerLayer::getGameplayRect() {
    return baseCellLayer_ != nullptr ? game().getWorldRect(baseCellLayer_) : engine::Rect::ZERO;
}

// --- hints --------------------------------------------------------------------------------------------

void QelPuzzleAnswerLayer::addForHintArray(enumCellType type) {
    const auto place = std::lower_bound(allHintCellType_.begin(), allHintCellType_.end(), type);
    if (place == allHintCellType_.end() || *place != type) {
        allHintCellType_.insert(place, type);
    }
}

enumCellType QelPuzzleAnswerLayer::getNextHint() {
    return allHintCellType_.empty() ? CELL_NONE : allHintCellType_.front();
}

void QelPuzzleAnswerLayer::initHint() {
    if (allHintCellType_.empty()) {
        return;
    }
    correctPlacement_ = false;
    const enumCellType type = allHintCellType_.front();
    allHintCellType_.erase(allHintCellType_.begin());
    playHintAnimation(type);
}

void QelPuzzleAnswerLayer::playHintAnimation(enumCellType type) {
    QelPuzzleGameplayLayer* gameplay = gameplayLayer();
    engine::Node* overlays = gameplay != nullptr ? gameplay->getHintBaseLayer() : nullptr;
    const float gridScale = game().getGridScale();
    for (QelPuzzleGridCell* cell : allGridCells_) {
        if (cell->getCellType() != type) {
            continue;
        }
        cell->setHasHint(true);
        if (gameplay != nullptr) {
            gameplay->setHintCellCount(type);
        }
        // Pieces already lying here are counted again when they are next covered or vacated.
        cell->setIsCorrectEnum(false);
        if (overlays == nullptr) {
            continue;
        }
        engine::Sprite* overlay = engine::Sprite::create(QelPuzzleCellImage::imageFor(type));
        overlays->addChild(overlay);
        overlay->setPosition(cell->getPosition());
        overlay->setTag(static_cast<int>(type));
        overlay->setScale(gridScale);
        overlay->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kHintBlinkTime, kHintDimOpacity),
            engine::FadeTo::create(kHintBlinkTime, kHintBrightOpacity))));
    }
}

QelPuzzleOptionLayer* QelPuzzleAnswerLayer::getOptionalLayer(enumCellType type) {
    for (const auto& piece : optionalLayers_) {
        if (piece->getCellType() == type) {
            return piece.get();
        }
    }
    return nullptr;
}

std::vector<QelPuzzleOptionLayer*> QelPuzzleAnswerLayer::getOptionalLayers() {
    std::vector<QelPuzzleOptionLayer*> pieces;
    pieces.reserve(optionalLayers_.size());
    for (const auto& piece : optionalLayers_) {
        pieces.push_back(piece.get());
    }
    return pieces;
}
