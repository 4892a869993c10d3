// Silhouette families. Cell centres are measured from the box centre so every drawn family comes out
// mirror-symmetric; the formulas use only exact arithmetic and sqrt, so they draw the same everywhere.
#include "tools/stagegen/QelPuzzleSilhouettes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Geometry of one box: distances of a cell from the centre lines and from the box edges.
struct Box {
    int w;
    int h;

    // The centre lies between two columns on even widths: width 5 gives distances 0, 1, 2, while
    // width 6 gives 0.5, 1.5, 2.5 and never 0.
    double dx(int x) const { return std::abs(x - (w - 1) / 2.0); }
    double dy(int y) const { return std::abs(y - (h - 1) / 2.0); }
    // Counts from the nearer side: 0 on both outer columns, growing inwards.
    int ex(int x) const { return std::min(x, w - 1 - x); }
    int ey(int y) const { return std::min(y, h - 1 - y); }
    // Distance from the vertical centre line as a fraction of the half width (0 at the centre).
    double u(int x) const { return dx(x) / (w / 2.0); }
    // Cell centres lie half a cell inside the box, so the value stays below 1: with 5 rows the
    // outermost gives 2 / 2.5 = 0.8.
    double v(int y) const { return dy(y) / (h / 2.0); }
    // A centred band of about `fraction` of the width, with the box's parity so it stays centred.
    int band(double fraction) const { return centredCount(w, fraction); }
    int bandRows(double fraction) const { return centredCount(h, fraction); }

    // Rounds to the nearest count, then raises it by one if its parity differs from the size. Size
    // 7 at 0.34 rounds to 2 and becomes 3; size 6 rounds to 2 and keeps it.
    static int centredCount(int size, double fraction) {
        int count = std::max(1, static_cast<int>(size * fraction + 0.5));
        if ((count % 2) != (size % 2)) {
            ++count;
        }
        return std::min(count, size);
    }
    // A band of 3 takes distances 0 and 1, a band of 2 takes 0.5 on each side. The tiny margin
    // keeps rounding errors from dropping a cell exactly on the limit.
    static bool inBand(double distance, int band) { return distance <= (band - 1) / 2.0 + 1e-9; }
};

// Asks `inside` about every position of the box and paints plain cells only, so shapes made here
// carry no marked cells.
template <typename Inside>
QelPuzzleShapeMask paint(const Box& b, Inside inside) {
    QelPuzzleShapeMask mask(b.w, b.h);
    for (int y = 0; y < b.h; ++y) {
        for (int x = 0; x < b.w; ++x) {
            if (inside(x, y)) {
                mask.set(x, y, QelPuzzleShapeMask::cell);
            }
        }
    }
    return mask;
}

using Draw = QelPuzzleShapeMask (*)(const Box&, int variant, QelPuzzleStageRandom&);

QelPuzzleShapeMask rectangle(const Box& b, int, QelPuzzleStageRandom&) {
    return paint(b, [](int, int) { return true; });
}

QelPuzzleShapeMask cutCorners(const Box& b, int variant, QelPuzzleStageRandom&) {
    // Variant 0 removes the corner cell alone, variant 1 three cells per corner and variant 2 six,
    // because ex + ey counts the steps away from the corner.
    const int cut = variant + 1;
    // Leaves at least two cells on each outer edge. An empty mask is how the drawing functions
    // refuse a box; draw passes it on as an empty result.
    if (std::min(b.w, b.h) < 2 * cut + 2) {
        return {};
    }
    return paint(b, [&](int x, int y) { return b.ex(x) + b.ey(y) >= cut; });
}

QelPuzzleShapeMask diamond(const Box& b, int variant, QelPuzzleStageRandom&) {
    // The slack shows only once the box is big enough: in 7 by 7, variants 0 and 1 both keep dx +
    // dy up to 3, and variant 2 reaches 4.
    const double slack = 0.2 * variant;
    return paint(b, [&](int x, int y) {
        return b.dx(x) / ((b.w - 1) / 2.0) + b.dy(y) / ((b.h - 1) / 2.0) <= 1.0 + slack + 1e-9;
    });
}

QelPuzzleShapeMask ellipse(const Box& b, int variant, QelPuzzleStageRandom&) {
    // The limits are 0.85, 1.0 and 1.15. In a 7 by 7 box the cell beside a corner sums to about
    // 1.06, so only variant 2 includes it.
    const double limit = 0.85 + 0.15 * variant;
    return paint(b, [&](int x, int y) { return b.u(x) * b.u(x) + b.v(y) * b.v(y) <= limit; });
}

QelPuzzleShapeMask plus(const Box& b, int variant, QelPuzzleStageRandom&) {
    const double fraction = variant == 0 ? 0.34 : 0.5;
    const int across = b.band(fraction);
    const int down = b.bandRows(fraction);
    // Bands share the parity of the box, so passing this test leaves at least one empty column or
    // row on each side of an arm. Otherwise the plus would fill out to a rectangle.
    if (across >= b.w - 1 || down >= b.h - 1) {
        return {};
    }
    return paint(b, [&](int x, int y) { return Box::inBand(b.dx(x), across) || Box::inBand(b.dy(y), down); });
}

// The classic heart curve (x^2 + y^2 - 1)^3 = x^2 y^3 over the box.
QelPuzzleShapeMask heart(const Box& b, int variant, QelPuzzleStageRandom&) {
    if (b.w < 5 || b.h < 4) {
        return {};
    }
    const double slack = 0.06 * variant;
    return paint(b, [&](int x, int y) {
        // Maps cell centres to curve coordinates: hx runs across -1.2 to 1.2, and hy falls from
        // 1.25 to -1.05 because row 0 is the top.
        const double hx = ((x + 0.5) / b.w * 2.0 - 1.0) * 1.2;
        const double hy = 1.25 - (y + 0.5) / b.h * 2.3;
        const double r = hx * hx + hy * hy - 1.0;
        // Zero or less is inside the curve; the slack of variant 1 also admits cells just outside
        // it, for a slightly fuller heart.
        return r * r * r - hx * hx * hy * hy * hy <= slack;
    });
}

QelPuzzleShapeMask arrow(const Box& b, int variant, QelPuzzleStageRandom&) {
    // The head takes about half of the rows, or about two thirds in variant 1: of 7 rows, 4 or 5.
    const int head = variant == 0 ? (b.h + 1) / 2 : (b.h * 2 + 2) / 3;
    const int shaft = b.band(0.34);
    if (b.w < 5 || b.h < 4 || head >= b.h) {
        return {};
    }
    return paint(b, [&](int x, int y) {
        if (y < head) {
            // The half width grows evenly and reaches the full box on the last head row; the 0.5
            // turns an outline position into a cell centre. With width 7 and a head of 4 rows, the
            // rows hold 1, 3, 5 and 7 cells.
            return b.dx(x) <= (y + 1.0) * (b.w / 2.0) / head - 0.5 + 1e-9;
        }
        return Box::inBand(b.dx(x), shaft);
    });
}

QelPuzzleShapeMask house(const Box& b, int variant, QelPuzzleStageRandom&) {
    // Capping the roof at h - 2 keeps at least two rows for the walls.
    const int roof = std::min((b.w + 1) / 2, b.h - 2);
    const int body = b.h - roof;
    if (b.w < 5 || roof < 2 || (variant == 1 && (body < 3 || b.w < 5))) {
        return {};
    }
    // Variant 1 needs a body of at least 3 rows so that the window has wall above and below. In a
    // 7 by 7 box the roof takes 4 rows and the window falls on row 5.
    const int windowRow = roof + (body - 1) / 2;
    return paint(b, [&](int x, int y) {
        if (y < roof) {
            return b.dx(x) <= (y + 1.0) * (b.w / 2.0) / roof - 0.5 + 1e-9;
        }
        // The window is one column wide on odd widths and two on even ones, where both middle
        // columns are 0.5 from the centre.
        const bool window = variant == 1 && y == windowRow && b.dx(x) < 1.0 && body >= 3;
        return !window;
    });
}

QelPuzzleShapeMask frame(const Box& b, int variant, QelPuzzleStageRandom&) {
    constexpr int thickness = 2;
    // Five is the smallest side that still leaves an opening, one cell wide, between two sides of
    // thickness 2.
    if (b.w < 2 * thickness + 1 || b.h < 2 * thickness + 1) {
        return {};
    }
    if (variant == 0) {
        return paint(b, [&](int x, int y) { return b.ex(x) < thickness || b.ey(y) < thickness; });
    }
    // A rounded ring: an ellipse with an ellipse taken out.
    return paint(b, [&](int x, int y) {
        const double r = b.u(x) * b.u(x) + b.v(y) * b.v(y);
        // The inner ellipse has half axes two cells shorter than the outer one. In a 7 by 7 box
        // they are 1.5, which takes out the middle 3 by 3 cells.
        const double iu = b.dx(x) / std::max(0.5, b.w / 2.0 - thickness);
        const double iv = b.dy(y) / std::max(0.5, b.h / 2.0 - thickness);
        return r <= 1.0 && iu * iu + iv * iv > 1.0;
    });
}

QelPuzzleShapeMask hourglass(const Box& b, int variant, QelPuzzleStageRandom&) {
    if (b.h < 5 || b.w < 4) {
        return {};
    }
    // A waist of 1.0 admits both middle columns of an even width, 0.5 from the centre. With 0.5
    // and an odd height the middle row would get no cell there, and draw would reject the split
    // shape.
    const double waist = variant == 0 ? 0.5 : 1.0;
    return paint(b, [&](int x, int y) {
        // The reach grows from the waist at mid-height to half the box width at the top and bottom
        // rows. In a 7 by 7 box of variant 0 the rows hold 7, 5, 3, 1, 3, 5 and 7 cells.
        const double reach = waist + (b.w / 2.0 - waist) * (b.dy(y) / ((b.h - 1) / 2.0));
        return b.dx(x) <= reach - 0.5 + 1e-9 || b.dx(x) < waist;
    });
}

QelPuzzleShapeMask bowtie(const Box& b, int variant, QelPuzzleStageRandom&) {
    if (b.w < 5 || b.h < 4) {
        return {};
    }
    const double waist = variant == 0 ? 0.5 : 1.0;
    return paint(b, [&](int x, int y) {
        // The hourglass rule with the axes swapped: columns are full height at the sides and
        // shrink to the waist at the centre, so here an even height needs the waist of 1.0.
        const double reach = waist + (b.h / 2.0 - waist) * (b.dx(x) / ((b.w - 1) / 2.0));
        return b.dy(y) <= reach - 0.5 + 1e-9 || b.dy(y) < waist;
    });
}

QelPuzzleShapeMask letterT(const Box& b, int variant, QelPuzzleStageRandom&) {
    // The bar is one row thicker from 7 rows on, so variant 1 has 3 rows there; the test below
    // keeps at least two rows of stem.
    const int bar = variant + 1 + (b.h >= 7 ? 1 : 0);
    const int stem = b.band(0.34);
    if (b.w < 5 || bar >= b.h - 1) {
        return {};
    }
    return paint(b, [&](int x, int y) { return y < bar || Box::inBand(b.dx(x), stem); });
}

QelPuzzleShapeMask letterH(const Box& b, int, QelPuzzleStageRandom&) {
    const int side = std::max(2, b.w / 3);
    const int bar = b.bandRows(0.3);
    // Guarantees an open column between the posts and, as the bar shares the parity of the height,
    // an open row both above and below it.
    if (b.w < 2 * side + 1 || b.h < bar + 2) {
        return {};
    }
    return paint(b, [&](int x, int y) { return b.ex(x) < side || Box::inBand(b.dy(y), bar); });
}

QelPuzzleShapeMask cup(const Box& b, int variant, QelPuzzleStageRandom&) {
    const int wall = variant + 2;
    const int floor = b.h >= 5 ? 2 : 1;
    // The opening must be at least one column wide and two rows deep, or the cup would close into
    // a block.
    if (b.w < 2 * wall + 1 || b.h < floor + 2) {
        return {};
    }
    return paint(b, [&](int x, int y) { return b.ex(x) < wall || y >= b.h - floor; });
}

QelPuzzleShapeMask pyramid(const Box& b, int variant, QelPuzzleStageRandom&) {
    if (b.h < 3 || b.w < 5) {
        return {};
    }
    // The top must have the parity of the width to stay centred. Odd widths start with 1 or 3
    // cells; even widths start with 2 in both variants.
    const int top = variant == 0 ? (b.w % 2 == 0 ? 2 : 1) : (b.w % 2 == 0 ? 2 : 3);
    return paint(b, [&](int x, int y) {
        // Interpolates the half width from the top row to the full base. Width 7, height 4 and a
        // top of 1 give rows of 1, 3, 5 and 7 cells.
        const double half = top / 2.0 + (b.w - top) / 2.0 * y / (b.h - 1.0);
        return b.dx(x) <= half - 0.5 + 1e-9;
    });
}

QelPuzzleShapeMask chevron(const Box& b, int variant, QelPuzzleStageRandom&) {
    if (b.w < 5 || b.h < 5) {
        return {};
    }
    const double thickness = variant == 0 ? 0.55 : 0.8;
    return paint(b, [&](int x, int y) {
        const double fall = (y + 0.5) / b.h;
        // The middle of each arm starts near the outer edge and moves to the centre line further
        // down, which draws a V.
        const double edge = (1.0 - fall) * (b.w / 2.0);
        // The tolerance scales with w / h, so flatter boxes, whose arms move further per row, get
        // wider strokes. In a 7 by 7 box variant 1 keeps distances 2 and 3 on the top two rows,
        // then 1 and 2, then 0 and 1, ending in one cell.
        return std::abs(b.dx(x) + 0.5 - edge) <= thickness * (b.w / 2.0) / b.h * 2.0;
    });
}

QelPuzzleShapeMask tree(const Box& b, int, QelPuzzleStageRandom&) {
    if (b.w < 5 || b.h < 6) {
        return {};
    }
    const int trunk = b.h >= 8 ? 2 : 1;
    const int crown = b.h - trunk;
    // The upper tier takes the extra row when the crown has an odd number of rows.
    const int tierRows = (crown + 1) / 2;
    const int trunkWidth = b.band(0.2);
    return paint(b, [&](int x, int y) {
        if (y >= crown) {
            return Box::inBand(b.dx(x), trunkWidth);
        }
        // Two tiers; the lower one starts a little narrower than the upper one ends.
        const int tier = y < tierRows ? 0 : 1;
        const int inTier = tier == 0 ? y : y - tierRows;
        const int rows = tier == 0 ? tierRows : crown - tierRows;
        const double start = tier == 0 ? 0.5 : b.w / 4.0;
        const double end = tier == 0 ? b.w / 2.0 - 1.0 : b.w / 2.0;
        // Each tier widens evenly over its own rows. In a box 7 wide and 8 high they hold 1, 3, 5
        // and then 3, 5, 7 cells, above a trunk of two rows.
        const double half = start + (end - start) * (rows > 1 ? inTier / (rows - 1.0) : 1.0);
        return b.dx(x) <= std::max(half, 0.5) - 0.5 + 1e-9;
    });
}

QelPuzzleShapeMask mushroom(const Box& b, int, QelPuzzleStageRandom&) {
    if (b.w < 5 || b.h < 5) {
        return {};
    }
    const int stemRows = std::max(2, b.h * 2 / 5);
    const int cap = b.h - stemRows;
    const int stem = b.band(0.34);
    return paint(b, [&](int x, int y) {
        if (y >= cap) {
            return Box::inBand(b.dx(x), stem);
        }
        // Measures height above the lower edge of the cap as a fraction, so the cap is the top
        // half of an ellipse. With 5 cap rows it runs from 0.9 at the top down to 0.1, where the
        // cap is widest.
        const double cv = (cap - y - 0.5) / cap;
        return b.u(x) * b.u(x) + cv * cv <= 1.05;
    });
}

QelPuzzleShapeMask crown(const Box& b, int variant, QelPuzzleStageRandom&) {
    const int teeth = variant + 1;
    // Teeth stand on even columns, so only an odd width puts one at both ends and keeps the mirror
    // symmetry. The height test leaves at least two solid rows below them.
    if (b.w < 5 || b.w % 2 == 0 || b.h < teeth + 2) {
        return {};
    }
    return paint(b, [&](int x, int y) { return y >= teeth || x % 2 == 0; });
}

QelPuzzleShapeMask castle(const Box& b, int, QelPuzzleStageRandom&) {
    if (b.w < 7 || b.w % 2 == 0 || b.h < 5) {
        return {};
    }
    const int door = b.h >= 7 ? 2 : 1;
    return paint(b, [&](int x, int y) {
        if (y == 0) {
            return x % 2 == 0;
        }
        // Only the middle column is within 0.5 of the centre on the odd widths allowed here, so
        // the door is one cell wide and opens at the bottom edge.
        return !(y >= b.h - door && b.dx(x) < 0.5);
    });
}

QelPuzzleShapeMask catFace(const Box& b, int, QelPuzzleStageRandom&) {
    if (b.w < 6 || b.h < 5) {
        return {};
    }
    const int ear = b.w >= 7 ? 2 : 1;
    return paint(b, [&](int x, int y) {
        if (y == 0) {
            // The top row holds nothing but the ears: two cells each from width 7 on, one each at
            // width 6, with a gap between them.
            return b.ex(x) < ear;
        }
        // The chin: the two lowest rows lose their outer corner cells.
        return b.ex(x) + (b.h - 1 - y) >= 2;
    });
}

// A right-angled staircase; not mirror-symmetric on purpose (variant 1 runs the other way).
QelPuzzleShapeMask staircase(const Box& b, int variant, QelPuzzleStageRandom&) {
    if (b.w < 4 || b.h < 4) {
        return {};
    }
    return paint(b, [&](int x, int y) {
        const int column = variant == 0 ? x : b.w - 1 - x;
        // Whole-number division sets the steps: a 4 by 4 box gives rows of 1, 2, 3 and 4 cells.
        // Boxes at least twice as wide as high get one more column per row, up to the full width.
        // In boxes higher than wide the first rows can be empty; draw trims them off.
        return column < (y + 1) * b.w / b.h + (b.w >= 2 * b.h ? 1 : 0);
    });
}

// A random blob grown on the left half from the centre line, then mirrored.
QelPuzzleShapeMask blob(const Box& b, int variant, QelPuzzleStageRandom& random) {
    if (b.w < 4 || b.h < 3) {
        return {};
    }
    // On odd widths the half includes the middle column: width 7 grows columns 0 to 3, width 6
    // columns 0 to 2.
    const int half = (b.w + 1) / 2;
    // Fills 60, 70 or 80 percent of the half, rounded down: 7 by 5 in variant 0 gives 20 * 60 /
    // 100 = 12 cells.
    const int target = half * b.h * (60 + 10 * variant) / 100;
    QelPuzzleShapeMask grown(b.w, b.h);
    // Growth starts in the column at the centre line and spreads only to edge neighbours, so the
    // half is connected and meets its mirror image.
    std::vector<std::pair<int, int>> frontier{{half - 1, b.h / 2}};
    int count = 0;
    while (count < target && !frontier.empty()) {
        const auto pick = static_cast<std::size_t>(random.below(static_cast<int>(frontier.size())));
        const auto [x, y] = frontier[pick];
        frontier.erase(frontier.begin() + static_cast<std::ptrdiff_t>(pick));
        // A position is queued once for each grown neighbour that finds it free, so later copies
        // must be skipped without counting. The copies also make enclosed positions likelier
        // picks.
        if (grown.has(x, y)) {
            continue;
        }
        grown.set(x, y, QelPuzzleShapeMask::cell);
        ++count;
        const std::pair<int, int> around[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : around) {
            if (nx >= 0 && nx < half && ny >= 0 && ny < b.h && !grown.has(nx, ny)) {
                frontier.push_back({nx, ny});
            }
        }
    }
    // Fill single-cell dents so the outline stays smooth.
    for (int y = 0; y < b.h; ++y) {
        for (int x = 0; x < half; ++x) {
            // The mirror image does not exist yet, so column half - 1 sees nothing on its right.
            // Cells filled earlier in this pass do count for later ones.
            const int around = grown.has(x - 1, y) + grown.has(x + 1, y) + grown.has(x, y - 1) + grown.has(x, y + 1);
            if (!grown.has(x, y) && around >= 3) {
                grown.set(x, y, QelPuzzleShapeMask::cell);
            }
        }
    }
    for (int y = 0; y < b.h; ++y) {
        for (int x = 0; x < half; ++x) {
            // Must follow the filling so both sides get the same outline. On odd widths the middle
            // column is copied onto itself.
            grown.set(b.w - 1 - x, y, grown.at(x, y));
        }
    }
    return grown;
}

struct Picture {
    const char* name;
    std::vector<std::string> rows;
};

// Pictures: '#' a cell, 'o' a cell that may be pre-covered (eyes, windows), '.' no cell.
const std::vector<Picture>& pictures() {
    // Built once on first use and handed out by reference. The order fixes the family numbers, so
    // an entry inserted in between renumbers those after it.
    static const std::vector<Picture> all{
        {"ghost", {"..###..", ".#####.", "##o#o##", "#######", "#######", "#######", "#.#.#.#"}},
        {"cat", {"#.......#", "##.....##", "#########", "##o###o##", "#########", "####.####", ".#######.",
                 "..#####.."}},
        {"rocket", {"..#..", ".###.", ".###.", ".#o#.", ".###.", ".###.", "#####", "#.#.#"}},
        {"bell", {"...#...", "..###..", ".#####.", ".#####.", ".#####.", "#######", "...#..."}},
        {"trophy", {"#######", "#######", ".#####.", "..###..", "...#...", "..###..", ".#####."}},
        {"umbrella", {"...#...", ".#####.", "#######", "#######", "...#...", "...#...", "..##..."}},
        {"invader", {".##...##.", "..#####..", ".##o#o##.", "#########", "#.#####.#", "#.#...#.#",
                     "..##.##.."}},
        {"anchor", {"...#...", "..###..", "...#...", "...#...", "#..#..#", "##.#.##", ".#####.", "..###.."}},
        {"star", {"...#...", "...#...", "#######", ".#####.", "..###..", ".##.##.", ".#...#."}},
        {"fish", {"...###...", ".######.#", "#o#######", ".######.#", "...###..."}},
        {"car", {"..####...", ".######..", "#########", "#o#####o#", ".##...##."}},
        {"key", {".###.....", "##.######", ".###.#.#."}},
        {"sailboat", {"...#...", "...##..", "...###.", "...####", "...#...", "#######", ".#####."}},
        {"teapot", {"...#....", ".#####..", "########", "#.#####.", ".#####..", "..###..."}},
    };
    return all;
}

struct Family {
    const char* name;
    // The drawing function is meant for variants 0 to variants - 1; nothing here checks the value
    // passed.
    int variants;
    Draw draw;
};

const std::vector<Family>& drawnFamilies() {
    // These families take the first numbers and the pictures follow, so adding one here also
    // shifts the number of every picture.
    static const std::vector<Family> all{
        {"rectangle", 1, rectangle}, {"cut corners", 3, cutCorners}, {"diamond", 3, diamond},
        {"ellipse", 3, ellipse},     {"plus", 2, plus},              {"heart", 2, heart},
        {"arrow", 2, arrow},         {"house", 2, house},            {"frame", 2, frame},
        {"hourglass", 2, hourglass}, {"bowtie", 2, bowtie},          {"letter T", 2, letterT},
        {"letter H", 1, letterH},    {"cup", 2, cup},                {"pyramid", 2, pyramid},
        {"chevron", 2, chevron},     {"tree", 1, tree},              {"mushroom", 1, mushroom},
        {"crown", 2, crown},         {"castle", 1, castle},          {"cat face", 1, catFace},
        {"staircase", 2, staircase}, {"blob", 3, blob},
    };
    return all;
}

int drawnCount() {
    return static_cast<int>(drawnFamilies().size());
}

}  // namespace

int QelPuzzleSilhouettes::familyCount() {
    return drawnCount() + static_cast<int>(pictures().size());
}

// The family is not range-checked; it must lie in 0 to familyCount() - 1. Numbers from
// drawnCount() on are turned into picture indexes by subtracting it.
const char* QelPuzzleSilhouettes::familyName(int family) {
    if (family < drawnCount()) {
        return drawnFamilies()[static_cast<std::size_t>(family)].name;
    }
    return pictures()[static_cast<std::size_t>(family - drawnCount())].name;
}

int QelPuzzleSilhouettes::variantCount(int family) {
    return family < drawnCount() ? drawnFamilies()[static_cast<std::size_t>(family)].variants : 1;
}

// Only blob draws from the random source, so any other family gives the same mask for the same
// arguments. Trimming can make a drawn mask smaller than the box asked for, so callers should read
// its size from the mask.
QelPuzzleShapeMask QelPuzzleSilhouettes::draw(int family, int variant, int width, int height,
                                              QelPuzzleStageRandom& random) {
    if (family < drawnCount()) {
        const QelPuzzleShapeMask mask =
            drawnFamilies()[static_cast<std::size_t>(family)].draw(Box{width, height}, variant, random).trimmed();
        // A refused box arrives here as an empty mask, which isConnected also rejects, so refusals
        // and shapes that fell apart give the same empty result.
        return mask.isConnected() ? mask : QelPuzzleShapeMask();
    }
    const Picture& picture = pictures()[static_cast<std::size_t>(family - drawnCount())];
    // Pictures are not scaled: they answer only for their own exact size, whatever the variant.
    // The fish, for example, needs width 9 and height 5.
    if (static_cast<int>(picture.rows.size()) != height || static_cast<int>(picture.rows.front().size()) != width) {
        return {};
    }
    return QelPuzzleShapeMask::fromPicture(picture.rows);
}
