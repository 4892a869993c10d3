// The tiling solver on small shapes whose tilings and search steps are counted by hand.
#include "engine/base/Log.h"
#include "src/levels/QelPuzzleLevelFileReader.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"
#include "tools/stagecheck/QelPuzzleTilingSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

// Cells of a picture, top row first: every character but '.' is a cell; with `only`, just that one.
QelPuzzleCellSet cellsOf(const Picture& rows, char only = 0) {
    QelPuzzleCellSet cells;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] != '.' && (only == 0 || rows[r][c] == only)) {
                cells.push_back({static_cast<int>(c), static_cast<int>(rows.size() - 1 - r)});
            }
        }
    }
    return cells;
}

// The board's cells, and as pieces either the given pictures or the board's letters, one piece each.
QelPuzzleTilingProblem problemOf(const Picture& board, const std::vector<Picture>& pieces = {}) {
    QelPuzzleTilingProblem problem{cellsOf(board), {}};
    for (const Picture& piece : pieces) {
        problem.pieces.push_back(cellsOf(piece));
    }
    if (pieces.empty()) {
        std::map<char, bool> seen;
        for (const std::string& row : board) {
            for (const char letter : row) {
                if (letter != '.' && !seen[letter]) {
                    seen[letter] = true;
                    problem.pieces.push_back(cellsOf(board, letter));
                }
            }
        }
    }
    return problem;
}

TEST(TilingSolverTest, HandCountedShapes) {
    const struct {
        const char* what;
        QelPuzzleTilingProblem problem;
        int tilings;
        long long steps;
        int firstMoves;
        int wrongFirstMoves;
    } cases[] = {
        // A first, then B: two steps. Each tromino fits twice; the other places split the rest.
        {"one answer", problemOf({"AAB", "ABB"}), 1, 2, 4, 2},
        // The square and the block of the L and the single cell trade places. At the first cell: the
        // square (then L, M; or M, dead), the L (then S, M; or M, dead) and M (then S or L, dead).
        {"two answers by swapping two blocks of four", problemOf({"SSLL", "SSLM"}), 2, 11, 14, 8},
        // The row domino leaves a cell under it for the column domino, and the other way round.
        {"no answer", problemOf({"##", "##"}, {{"HH"}, {"V", "V"}}), 0, 2, 4, 4},
        // The domino fits in six places, but only beside the big piece's notch does it lead on; put
        // first, it leaves the big piece no room.
        {"a piece that fits in many places but only one leads on", problemOf({"AAA", "AAA", "ABB"}), 1, 3, 7, 5},
    };
    for (const auto& c : cases) {
        const QelPuzzleTilingReport report = QelPuzzleTilingSolver::solve(c.problem);
        EXPECT_TRUE(report.solved) << c.what;
        EXPECT_EQ(report.tilings, c.tilings) << c.what;
        EXPECT_EQ(report.steps, c.steps) << c.what;
        EXPECT_EQ(report.firstMoves, c.firstMoves) << c.what;
        EXPECT_EQ(report.wrongFirstMoves, c.wrongFirstMoves) << c.what;
    }
}

TEST(TilingSolverTest, PreCoveredCellsTakeNoPiece) {
    engine::Log::setEchoToStderr(false);
    const auto details = QelPuzzleLevelFileReader::convertLevelText(R"([["0","0","1"],["14","0","1"]])", "fixture");
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(details.has_value());
    const QelPuzzleTilingProblem problem = QelPuzzleTilingSolver::problemOf(*details);
    EXPECT_EQ(problem.freeCells.size(), 5U);
    ASSERT_EQ(problem.pieces.size(), 2U);
    const QelPuzzleTilingReport report = QelPuzzleTilingSolver::solve(problem);
    EXPECT_EQ(report.tilings, 1);
    EXPECT_EQ(report.steps, 2);
    // The column domino fits in the middle and right columns only: the left one holds the
    // pre-covered cell.
    EXPECT_EQ(report.firstMoves, 4);
}

TEST(TilingSolverTest, StepsDoNotDependOnThePieceOrder) {
    std::ifstream in(std::string(QEL_ASSETS_DIR) + "/" + QelPuzzleStageRules::stagePath(12, 50), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    engine::Log::setEchoToStderr(false);
    const auto details = QelPuzzleLevelFileReader::convertLevelText(text.str(), "12-50");
    engine::Log::setEchoToStderr(true);
    ASSERT_TRUE(details.has_value());
    for (QelPuzzleTilingProblem problem : {problemOf({"SSLL", "SSLM"}), QelPuzzleTilingSolver::problemOf(*details)}) {
        const QelPuzzleTilingReport first = QelPuzzleTilingSolver::solve(problem);
        std::reverse(problem.pieces.begin(), problem.pieces.end());
        std::rotate(problem.pieces.begin(), problem.pieces.begin() + 1, problem.pieces.end());
        const QelPuzzleTilingReport turned = QelPuzzleTilingSolver::solve(problem);
        EXPECT_GT(first.steps, 0);
        EXPECT_EQ(turned.steps, first.steps);
        EXPECT_EQ(turned.tilings, first.tilings);
        EXPECT_EQ(turned.wrongFirstMoves, first.wrongFirstMoves);
    }
}

TEST(TilingSolverTest, CountingStopsAtTheLimit) {
    // Ten dominoes of ten colours along a row of twenty: 10! tilings.
    const QelPuzzleTilingProblem problem = problemOf({std::string(20, '#')}, std::vector<Picture>(10, {"DD"}));
    const QelPuzzleTilingReport full = QelPuzzleTilingSolver::solve(problem);
    EXPECT_TRUE(full.solved);
    EXPECT_EQ(full.tilings, QelPuzzleTilingSolver::tilingLimit);
    EXPECT_EQ(QelPuzzleTilingSolver::solve(problem, 2).tilings, 2);
}

TEST(TilingSolverTest, ProblemsBeyondTheLimitsAreNotSolved) {
    const Picture wide(11, std::string(12, '#'));  // 132 positions
    const QelPuzzleTilingReport tooLarge = QelPuzzleTilingSolver::solve(problemOf(wide, {{"#"}}));
    EXPECT_FALSE(tooLarge.solved);
    EXPECT_EQ(tooLarge.tilings, 0);
    const QelPuzzleTilingReport tooMany =
        QelPuzzleTilingSolver::solve(problemOf({std::string(65, '#')}, std::vector<Picture>(65, {"#"})));
    EXPECT_FALSE(tooMany.solved);
}

}  // namespace
