// Screen mock-ups. Positions are in design points with y growing upwards from the bottom of the
// 640 x 1024 screen, as the game places its nodes; texts are sample English strings.
#include "tools/contactsheet/ScreenMockup.h"

#include "engine/base/Log.h"
#include "tools/artgen/ImageCatalog.h"
#include "tools/contactsheet/Greyscale.h"
#include "tools/contactsheet/MockCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace contactsheet {
namespace {

constexpr double kW = MockCanvas::kWidth;
constexpr double kH = MockCanvas::kHeight;

using artgen::Colour;
constexpr Colour kGold = Colour::rgb(234, 205, 128);
constexpr Colour kBlack = Colour::rgb(0, 0, 0);
constexpr Colour kWhite = Colour::rgb(255, 255, 255);

// A button image drawn with its image at parent position (px, py) of its own size, as the game's
// buttons place their image inside a content box of the image's size.
void button(MockCanvas& m, const std::string& name, double x, double y, double px = 0.5, double py = 0.5, double sx = 1,
            double sy = 1) {
    // At px = py = 0.5 the image is centred on (x, y). A py of 0.35 lowers it by 0.15 of its
    // height, 15 points for a height of 100. A missing image has size 0 and thus no shift.
    const auto [w, h] = m.size(name);
    m.image(name, x + (px - 0.5) * w * sx, y + (py - 0.5) * h * sy, sx, sy);
}

void topBar(MockCanvas& m) {
    button(m, "LevelMenu/Menu", 0.88 * kW, 0.94 * kH);
    button(m, "LevelMenu/X_button", 0.12 * kW, 0.94 * kH);
}

void levelTitle(MockCanvas& m, const std::string& title) {
    // The faint black copy, 4.5 points lower, is the shadow and has to be drawn before the gold
    // text that covers it.
    m.text(title, "Roboto Thin", 40, Colour::rgb(0, 0, 0, 38 / 255.0), 0.5 * kW, 0.95 * kH - 4.5);
    m.text(title, "Roboto Thin", 40, kGold, 0.5 * kW, 0.95 * kH);
}

void splash(MockCanvas& m) {
    m.fill(Colour::rgb(224, 12, 12));
    m.image("Splash/ostrevane", 0.5 * kW, 0.5 * kH);
    const auto [bw, bh] = m.image("Splash/brain", 0.5 * kW, 0.6 * kH);
    // The gears are placed as fractions of the brain image, measured from its bottom left corner,
    // so they follow it if its size changes. For a brain 200 x 100 the small gear's centre is at
    // 220 + 132 = 352 across and 564.4 + 62 = 626.4 up.
    const double left = 0.5 * kW - bw / 2;
    const double bottom = 0.6 * kH - bh / 2;
    m.image("Splash/small-gear", left + 0.66 * bw, bottom + 0.62 * bh, 1, 1, 1, 12);
    m.image("Splash/big-gear", left + 0.75 * bw, bottom + 0.28 * bh, 1, 1, 1, 5);
}

// The order of drawing makes the tutorial: the translucent black goes over the logo and the other
// buttons, and Play, arrows and popup come after it, so they stay bright.
void mainMenu(MockCanvas& m, bool tutorial) {
    m.image("UI/BG", kW / 2, kH / 2);
    m.image("MainMenu/Game_Logo", 0.5 * kW, 0.65 * kH);
    button(m, "MainMenu/Setting", 0.2 * kW, 0.3 * kH, 0.5, 0.35);
    button(m, "MainMenu/Save", 0.5 * kW, 0.9 * kH, 0.5, 0.35);
    const auto [sw, sh] = m.size("MainMenu/Save");
    // The Save image's centre lies 0.15 of its height below 0.9 kH and this text 0.12 below, so
    // the word sits slightly above the middle of the image.
    m.text("Save", "Roboto Light", 10, kBlack, 0.5 * kW, 0.9 * kH + (0.38 - 0.5) * sh);
    if (tutorial) {
        m.fill(Colour::rgb(0, 0, 0, 178 / 255.0));
    }
    button(m, "MainMenu/Play", 0.5 * kW, 0.3 * kH, 0.5, 0.4);
    m.text("Play", "Roboto Light", 35, kBlack, 0.5 * kW, 0.3 * kH);
    if (tutorial) {
        const auto [pw, ph] = m.size("MainMenu/Play");
        const double x = 0.5 * kW;
        const double y = 0.3 * kH;
        const auto [aw, ah] = m.size("Tutorial/Arrow");
        // The two arrows mirror each other about the centre line: same height, opposite offsets
        // and opposite turns of 45 degrees.
        m.image("Tutorial/Arrow", x + pw * 0.6 * 0.35 - 0.4 * aw, y + ph * 0.6 * 0.35 - 0.3 * ah, 1, 1, 1, 45);
        m.image("Tutorial/Arrow", x - pw * 0.6 * 0.35 + 0.4 * aw, y + ph * 0.6 * 0.35 - 0.3 * ah, 1, 1, 1, -45);
        const auto [tw, th] = m.size("Tutorial/Tutorial_Popup");
        const double textWidth = 330;
        const double textHeight = 72;
        // Stretches the popup until the text fills 85 % of its width and 80 % of its height, but
        // not below a scale of 0.4. An image 500 x 300 gets 330 / 425 = 0.78 across and, as 72 /
        // 240 is just 0.3, 0.4 down.
        const double sx = std::max(0.4, textWidth / (tw * 0.85));
        const double sy = std::max(0.4, textHeight / (th * 0.8));
        m.image("Tutorial/Tutorial_Popup", 0.5 * kW, 0.53 * kH, sx, sy);
        m.text("Tap Play to start", "Roboto Light", 30, kBlack, 0.5 * kW, 0.53 * kH + 18);
        m.text("your first puzzle!", "Roboto Light", 30, kBlack, 0.5 * kW, 0.53 * kH - 18);
    }
}

void levelMenu(MockCanvas& m) {
    m.image("UI/BG", kW / 2, kH / 2);
    const char* states[] = {"LevelMenu/Green", "LevelMenu/Green", "LevelMenu/Golden", "LevelMenu/Red",
                            "LevelMenu/Red", "LevelMenu/Red"};
    const auto [bw, bh] = m.size("LevelMenu/Red");
    const double row = bh * 1.4;
    const int n = 12;
    const double viewH = 0.9 * kH;
    // Together with y below, n cancels out: level i lies at viewH - (i - 0.35) * row. Level 1 is
    // thus 0.65 of a row under the top of the view and each further level one row lower. With bh =
    // 100 the row is 140, level 1 is at 830.6 and level 6 at 130.6.
    const double offset = viewH - (n + 1.15) * row;
    const auto [dw, dh] = m.size("LevelMenu/Divider");
    // Stretches the divider to 28 % of the screen width, 179.2 points, whatever the width of its
    // image.
    const double divScale = kW * 0.28 / dw;
    const auto [starW, starH] = m.size("LevelMenu/Star");
    for (int i = 1; i <= 6; ++i) {
        const double y = offset + (n - i + 1.5) * row;
        // Two neighbouring levels share a star count: levels 1 to 6 show 1, 1, 2, 2, 3, 3.
        const int stars = i <= 2 ? 1 : i <= 4 ? 2 : i <= 6 ? 3 : i <= 8 ? 4 : 5;
        // Anchors 0 and 1 pin the dividers by their outer ends, so both reach inwards from the
        // screen edges.
        m.image("LevelMenu/Divider", kW * 0.01, y, divScale, 1, 1, 0, 0, 0);
        m.image("LevelMenu/Divider", kW * 0.99, y, divScale, 1, 1, 0, 1, 0);
        for (int k = 0; k < stars; ++k) {
            // Distance from star to star: the drawn width at scale 0.8 plus 12 % of it as a gap.
            const double step = 1.12 * starW * 0.8;
            m.image("LevelMenu/Star", kW * 0.01 + k * step, y + 0.7 * starH, 0.8, 0.8, 1, 0, 0, 0);
            // The anchor is the star's left edge here too, so k + 1 steps are needed to keep the
            // first star inside the right margin.
            m.image("LevelMenu/Star", kW * 0.99 - (k + 1) * step, y + 0.7 * starH, 0.8, 0.8, 1, 0, 0, 0);
        }
        // Level 3 shows a frame of the unlock animation in place of its entry in states.
        const std::string frame = i == 3 ? "Animation/LevelUnlock/Level_Unlock_Ani_40" : states[i - 1];
        m.image(frame, kW / 2, y);
        m.text(std::to_string(i), "Roboto Light", 60, kBlack, kW / 2, y);
    }
    topBar(m);
}

void stageMenu(MockCanvas& m) {
    m.image("UI/BG", kW / 2, kH / 2);
    levelTitle(m, "LEVEL - 3");
    topBar(m);
    const auto [c, l] = m.size("LevelMenu/Red");
    // As many whole images as fit side by side; the width left over is shared out as equal gaps,
    // including the two outer ones. An image 120 wide gives 5 columns and a gap of 40 / 6 = 6.7,
    // so the centres run from 66.7 to 573.3.
    const int columns = static_cast<int>(kW / c);
    const int n = 50;
    const int rows = (n + columns - 1) / columns;
    const double gap = (kW - c * columns) / (columns + 1);
    const double viewY = 0.12 * kH;
    const double viewH = 0.75 * kH;
    // Bottom of the whole list, chosen so that the top of row 1 meets the top of the view. Later
    // rows go down from there and may fall below the view.
    const double offset = viewY + viewH - l * rows;
    for (int i = 1; i <= n; ++i) {
        // Column v and row w count from 1: with 5 columns, stage 7 has v = 2 and w = 2.
        const int v = (i - 1) % columns + 1;
        const int w = (i - 1) / columns + 1;
        const double x = (v - 0.5) * c + gap * v;
        const double y = offset + (rows - w + 0.5) * l;
        // The test is on the centre: a row whose centre is outside the view is left out, while one
        // just inside is drawn whole, even where it sticks out.
        if (y < viewY || y > viewY + viewH) {
            continue;
        }
        const char* image = i < 18 ? "LevelMenu/Green" : i == 18 ? "LevelMenu/Golden" : "LevelMenu/Red";
        m.image(image, x, y, 0.7, 0.7);
        // The font size is reduced by the same 0.7 as the image, so the number keeps its
        // proportion to it.
        m.text(std::to_string(i), "Roboto Light", 47 * 0.7, kBlack, x, y);
    }
}

// A sample stage with every colour: code per cell, rows from the top; 14 is pre-covered.
constexpr int kRows = 6;
constexpr int kColumns = 6;
// Cells with the same code form one piece, which piece() finds by scanning the table; code 3, for
// example, is a T of four cells. Two separate shapes must therefore not share a code. gameplay()
// names codes directly, so its lists have to change along with this table.
constexpr int kBoard[kRows][kColumns] = {
    {0, 0, 3, 3, 3, 13}, {0, 5, 5, 3, 8, 13}, {14, 5, 12, 12, 8, 1},
    {6, 6, 12, 9, 9, 1}, {2, 6, 10, 10, 9, 1}, {2, 2, 4, 4, 7, 11},
};

// The cell image of a colour code, from the catalogue.
std::string cellName(int code) {
    // The first catalogue entry of kind PieceCell with this variant wins; a code without one falls
    // back to the plain tile.
    for (const artgen::ImageEntry& item : artgen::allImages()) {
        if (item.kind == artgen::ImageKind::PieceCell && item.variant == code) {
            return item.name;
        }
    }
    return "Gameplay/Tile";
}

// Draws the cells of one colour at scale, the piece's bounding box centred on (x, y).
void piece(MockCanvas& m, int code, double x, double y, double cell, double scale) {
    // The bounds start inverted, so the first matching cell sets all four. For a code not on the
    // board they stay inverted and the loops below draw nothing.
    int top = kRows, bottom = -1, left = kColumns, right = -1;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (kBoard[r][c] == code) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
            }
        }
    }
    // Spacing and image use the same scale, so neighbouring cells still touch when the piece is
    // shrunk.
    const double s = cell * scale;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (kBoard[r][c] == code) {
                // Offsets count from the middle of the bounding box. Code 3 covers rows 0 to 1 and
                // columns 2 to 4, so its middle is row 0.5, column 3, and the cell at row 0,
                // column 2 goes to (x - s, y + 0.5 s). The row term is subtracted because rows
                // grow downwards and y upwards.
                m.image(cellName(code), x + (c - (left + right) / 2.0) * s, y - (r - (top + bottom) / 2.0) * s,
                        scale, scale);
            }
        }
    }
}

void gameplay(MockCanvas& m, bool tutorial) {
    m.image("UI/BG", kW / 2, kH / 2);
    levelTitle(m, "LEVEL 3 - 17");
    topBar(m);
    const double cell = m.size("Gameplay/Tile")[0];
    const double boardTop = 0.89 * kH;
    // Centres the board across the screen: a cell of 80 gives 320 - 3 * 80 = 80.
    const double boardLeft = kW / 2 - kColumns / 2.0 * cell;
    // Violet, blue and red are placed; orange's hint is blinking; the rest lie in the tray.
    const auto placed = [](int code) { return code == 0 || code == 3 || code == 12; };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int code = kBoard[r][c];
            const double x = boardLeft + (c + 0.5) * cell;
            const double y = boardTop - (r + 0.5) * cell;
            // The tile goes under every cell, so it shows where no piece lies and through the half
            // transparent hint.
            m.image("Gameplay/Tile", x, y);
            if (code == 14) {
                m.image("Gameplay/Empty", x, y);
            } else if (placed(code)) {
                m.image(cellName(code), x, y);
            } else if (code == 8) {
                // The hinted piece is drawn at opacity 0.4, between absent and placed.
                m.image(cellName(code), x, y, 1, 1, 0.5 * 0.8);
            }
        }
    }
    // The codes that are neither placed, nor hinted (8), nor pre-covered (14). Together the four
    // groups must cover the board's codes once each, or a piece would be missing or shown twice.
    const int trayCodes[] = {1, 2, 4, 5, 6, 7, 9, 10, 11, 13};
    for (int i = 0; i < 10; ++i) {
        // Two rows of five, with centres from 76 to 564 across; the hinted piece follows alone
        // beneath them.
        piece(m, trayCodes[i], 76 + 122 * (i % 5), i < 5 ? 400 : 230, cell, 0.6);
    }
    piece(m, 8, 320, 110, cell, 0.6);
    const auto [hw, hh] = m.size("Gameplay/HINT");
    // The button's layout box is 0.6 of the HINT image, though the image itself is drawn at full
    // size. The parts below are placed as fractions of that box. For an image 100 wide the box is
    // 60, its centre 604, and its right edge 6 points from the screen's.
    const double bw = 0.6 * hw;
    const double bh = 0.6 * hh;
    const double hx = kW - 0.6 * bw;
    const double hy = 0.9 * kH - 0.6 * bh;
    if (tutorial) {
        // Dims board and tray; the hint button is drawn afterwards so that it stands out.
        m.fill(Colour::rgb(0, 0, 0, 178 / 255.0));
    }
    m.image("Gameplay/HINT", hx, hy + (0.27 - 0.5) * bh);
    m.image("Gameplay/Hint_number_BG", hx + (0.3 - 0.5) * bw, hy + (0.75 - 0.5) * bh);
    m.text("3", "Roboto", 14, kWhite, hx + (0.3 - 0.5) * bw, hy + (0.765 - 0.5) * bh, 0.5, true);
    m.text("HINT", "Roboto", 17, Colour::rgb(255, 240, 196), hx, hy + (0.2 - 0.5) * bh, 0.5, true);
    if (tutorial) {
        const double ah = m.size("Tutorial/Arrow")[1];
        m.image("Tutorial/Arrow", hx, hy - 0.6 * bh - 0.6 * ah, 1, 1, 1, 180);
        const auto [tw, th] = m.size("Tutorial/Tutorial_Popup");
        const double sx = std::max(0.4, 360 / (tw * 0.85));
        const double sy = std::max(0.4, 72 / (th * 0.8));
        // Puts the popup's top edge one arrow height plus one box height below the button's
        // centre; half its scaled height is taken off because image() places it by its middle.
        const double boxY = hy - (ah + bh) - 0.5 * th * sy;
        m.image("Tutorial/Tutorial_Popup", kW / 2, boxY, sx, sy);
        m.text("Stuck? Tap the hint", "Roboto Light", 30, kBlack, kW / 2, boxY + 18);
        m.text("button for a clue.", "Roboto Light", 30, kBlack, kW / 2, boxY - 18);
    }
}

// Darkens whatever the caller has drawn by 80 % and centres the panel on it. The width is fixed at
// 0.98 of the screen and k scales the height alone, so the same k has to be passed to at() for the
// contents to land on the panel.
void popupFrame(MockCanvas& m, double k) {
    m.fill(Colour::rgb(0, 0, 0, 204 / 255.0));
    const auto [bw, bh] = m.size("Popup/Popup_BG");
    m.image("Popup/Popup_BG", kW / 2, kH / 2, 0.98 * kW / bw, k);
}

// Position inside a popup of width 0.98 x screen and height k x the panel image.
std::array<double, 2> at(MockCanvas& m, double k, double fx, double fy) {
    // fx and fy are fractions from the panel's bottom left. With k = 0.75 and an image 800 high
    // the panel is 600 high and starts at 212, so fy = 0.86 gives 728; fx = 0.9 gives 6.4 + 564.5
    // = 570.9.
    const auto [bw, bh] = m.size("Popup/Popup_BG");
    const double w = 0.98 * kW;
    const double h = k * bh;
    return {kW / 2 - w / 2 + fx * w, kH / 2 - h / 2 + fy * h};
}

void ratePopup(MockCanvas& m) {
    // The popup lies over a complete game screen, which has to be drawn before the frame dims it.
    gameplay(m, false);
    const double k = 0.75;
    popupFrame(m, k);
    auto p = at(m, k, 0.5, 0.86);
    m.text("Enjoying the game?", "Roboto Thin", 50, kBlack, p[0], p[1]);
    p = at(m, k, 0.9, 0.95);
    m.image("Popup/Popup_Close_Button", p[0], p[1]);
    p = at(m, k, 0.5, 0.7);
    m.image("Popup/Rate_PopUp_Stars", p[0], p[1]);
    p = at(m, k, 0.5, 0.43);
    // Two lines of text, 16 points above and below the anchor point, read as one centred block.
    m.text("Give us five stars and tell", "Roboto Light", 26, kBlack, p[0], p[1] + 16);
    m.text("your friends about us!", "Roboto Light", 26, kBlack, p[0], p[1] - 16);
    p = at(m, k, 0.5, 0.2);
    m.image("Popup/Popup_Footer_Button", p[0], p[1]);
    m.text("Rate the app", "Roboto Light", 26, kWhite, p[0], p[1]);
}

void helpPopup(MockCanvas& m) {
    levelMenu(m);
    const double k = 0.75;
    popupFrame(m, k);
    auto p = at(m, k, 0.5, 0.88);
    m.text("Need help?", "Roboto Thin", 60, kBlack, p[0], p[1]);
    p = at(m, k, 0.9, 0.95);
    m.image("Popup/Popup_Close_Button", p[0], p[1]);
    p = at(m, k, 0.5, 0.83);
    m.text("support@example.com", "Roboto Light", 24, kBlack, p[0], p[1] - 18);
    p = at(m, k, 0.5, 0.64);
    m.image("Popup/Popup_Emoji_cry", p[0], p[1]);
    p = at(m, k, 0.5, 0.4);
    m.text("Something wrong? Write to us.", "Roboto Light", 26, kBlack, p[0], p[1]);
    p = at(m, k, 0.5, 0.25);
    // image() also returns the button's size, from which icon and label are placed: for a width of
    // 400 the icon sits 120 left of the centre and the label 40 right of it.
    const auto [ew, eh] = m.image("Popup/Popup_Email_Button", p[0], p[1]);
    m.image("Popup/Popup_Mail", p[0] + (0.2 - 0.5) * ew, p[1]);
    m.text("Send mail", "Roboto Light", 35, kWhite, p[0] + 0.1 * ew, p[1]);
    p = at(m, k, 0.5, 0.14);
    m.image("Popup/Popup_NO_Thanks_Button", p[0], p[1]);
    m.text("No thanks", "Roboto Light", 26, kWhite, p[0], p[1]);
}

void hintsPopup(MockCanvas& m) {
    mainMenu(m, false);
    const double k = 0.8;
    popupFrame(m, k);
    auto p = at(m, k, 0.5, 0.83);
    m.text("Hints earned!", "Roboto Thin", 60, kBlack, p[0], p[1]);
    p = at(m, k, 0.9, 0.95);
    m.image("Popup/Popup_Close_Button", p[0], p[1]);
    p = at(m, k, 0.5, 0.615);
    m.image("Popup/Hints_Earned_Bulb_Big", p[0], p[1]);
    p = at(m, k, 0.5, 0.44);
    m.text("You have earned 3 hints.", "Roboto Light", 27, Colour::rgb(33, 33, 33), p[0], p[1]);
    p = at(m, k, 0.5, 0.33);
    m.image("Popup/Hints_Earned_Button", p[0], p[1]);
    m.text("Invite more", "Roboto Light", 33, kWhite, p[0], p[1]);
    p = at(m, k, 0.5, 0.18);
    // The inner panel shrinks with the popup's width and with k: 550 * 627.2 / 628 = 549.3 wide
    // and 136 * 0.8 = 108.8 high.
    const double panelW = 550 * 0.98 * kW / 628;
    const double panelH = 136 * k;
    m.rect(p[0] - panelW / 2, p[1] - panelH / 2, panelW, panelH, Colour::rgb(242, 224, 134));
    // Bulb and texts are measured from the panel's left edge. The two texts use anchor 0, so they
    // start on the same vertical line despite their different sizes.
    m.image("Popup/Hints_Earned_Bulb_Small", p[0] - panelW / 2 + 0.11 * panelW, p[1]);
    constexpr Colour brown = Colour::rgb(90, 41, 2);
    m.text("Invite a friend", "Roboto", 31, brown, p[0] - panelW / 2 + 0.22 * panelW, p[1] + 0.25 * panelH, 0, true);
    m.text("and get a hint for each.", "Roboto", 21, brown, p[0] - panelW / 2 + 0.22 * panelW, p[1] - 0.15 * panelH,
           0);
}

void exitWarning(MockCanvas& m) {
    mainMenu(m, false);
    const double k = 0.75;
    popupFrame(m, k);
    auto p = at(m, k, 0.5, 0.88);
    m.text("Quit?", "Roboto Thin", 60, kBlack, p[0], p[1]);
    p = at(m, k, 0.5, 0.67);
    m.image("Popup/Popup_Network_Emoji_cry", p[0], p[1]);
    p = at(m, k, 0.5, 0.41);
    m.text("Leaving so soon?", "Roboto Light", 40, kBlack, p[0], p[1]);
    // Both answers use the same wide button image, narrowed to 0.55 so that two fit next to each
    // other; the words are drawn unsqueezed.
    for (const auto& [fx, word] : {std::pair{0.3, "Yes"}, std::pair{0.7, "No"}}) {
        p = at(m, k, fx, 0.2);
        m.image("Popup/Popup_Green_Button", p[0], p[1], 0.55, 1);
        m.text(word, "Roboto", 38, kWhite, p[0], p[1], 0.5, true);
    }
}

void networkError(MockCanvas& m) {
    mainMenu(m, false);
    const double k = 0.75;
    popupFrame(m, k);
    auto p = at(m, k, 0.5, 0.86);
    m.text("No Connection", "Roboto Thin", 55, kBlack, p[0], p[1]);
    p = at(m, k, 0.9, 0.95);
    m.image("Popup/Popup_Close_Button", p[0], p[1]);
    p = at(m, k, 0.5, 0.64);
    m.image("Popup/Popup_Network_Emoji_cry", p[0], p[1]);
    p = at(m, k, 0.5, 0.42);
    m.text("Could not connect to the internet.", "Roboto Light", 26, kBlack, p[0], p[1] + 16);
    m.text("Please check your connection.", "Roboto Light", 26, kBlack, p[0], p[1] - 16);
    p = at(m, k, 0.5, 0.25);
    m.image("Popup/Popup_Green_Button", p[0], p[1]);
    m.text("Try Again", "Roboto Light", 26, kWhite, p[0], p[1]);
}

void stageComplete(MockCanvas& m) {
    gameplay(m, false);
    m.fill(Colour::rgb(0, 0, 0, 0.85));
    m.text("Well done!", "Roboto Thin", 50, kGold, 0.5 * kW, 0.75 * kH);
    const auto [fw, fh] = m.image("Animation/StageComplete/StageComplete_Ani_30", 0.5 * kW, 0.55 * kH);
    // Places the number at 57 % of a box 1.5 frames high and centred on the animation, which comes
    // to 0.105 fh above the centre: 21 points for a frame 200 high.
    m.text("17", "Roboto Light", 60, kBlack, 0.5 * kW, 0.55 * kH - 0.75 * fh + 0.57 * 1.5 * fh);
    m.image("Popup/Popup_Green_Button", 0.5 * kW, 0.38 * kH, 0.45, 0.75);
    m.text("Next", "Roboto Light", 35, kWhite, 0.5 * kW, 0.38 * kH);
}

void sideMenu(MockCanvas& m) {
    m.image("UI/BG", kW / 2, kH / 2);
    // The menu node ends 1.05 x its slide distance left of the right edge; the distance follows from
    // the widest label, about 330 points for these English texts.
    const double menuX = kW - 1.05 * 330;
    // The array order is the order on screen, from the top down.
    const struct {
        const char* image;
        const char* label;
    } entries[] = {{"UI/More_Apps_icon", "More apps"},   {"UI/Disable_sound", "Disable sound"},
                   {"UI/Rate_Icon", "Rate the app"},     {"UI/Help", "Help"},
                   {"UI/Invite_Friends", "Invite friends"}, {"UI/Share", "Share"},
                   {"UI/Data_Settings", "Data settings"}, {"UI/Lang_Select", "Language"}};
    // The height of the Help icon sets the row height for all entries, so the spacing stays even
    // if another icon has a different size.
    const double iconH = m.size("UI/Help")[1];
    const double rowH = iconH * 0.7;
    const double entryW = 0.98 * 0.55 * kW;
    const double x0 = 0.44 * 0.55 * kW;
    double y = 0.85 * kH;
    for (const auto& entry : entries) {
        // ex is the centre of the entry, and the fractions below are positions within entryW. With
        // menuX = 293.5 and x0 = 154.9 it is 448.4, which puts the icon at 344.9 and the label's
        // left edge at 403.5.
        const double ex = menuX + x0;
        m.image(entry.image, ex + (0.2 - 0.5) * entryW, y + (0.38 - 0.5) * rowH);
        m.text(entry.label, "Roboto Light", 25, kGold, ex + (0.37 - 0.5) * entryW, y, 0);
        // Steps down by 1.2 * 0.7 = 0.84 of the icon height.
        y -= 1.2 * rowH;
    }
    // The close entry is moved so its label ends near the slide distance; 20 points approximates that.
    const double cx = menuX + x0 + 20;
    m.image("LevelMenu/X_button", cx + (0.2 - 0.5) * entryW, 0.95 * kH, 0.75, 0.75);
    m.text("Close menu", "Roboto Light", 25, kGold, cx + (0.3 - 0.5) * entryW, 0.95 * kH, 0);
}

void language(MockCanvas& m) {
    m.fill(kWhite);
    const double top = kH - 0.068 * kH;
    const auto [rw, rh] = m.size("Language/lang_reset");
    // The image sits 5 % of its width left of the text, which is centred on 0.18 kW.
    m.image("Language/lang_reset", 0.18 * kW + (0.45 - 0.5) * rw, top);
    m.text("Reset default", "Roboto", 17, kWhite, 0.18 * kW, top);
    m.image("Language/lang_close", 0.94 * kW, top);
    m.text("Language", "Roboto", 52, Colour::rgb(40, 40, 40), 0.5 * kW, top - 100, 0.5, true);
    // Cairo's text calls expect UTF-8, so this file must stay in that encoding for the accented
    // names.
    const char* names[] = {"english", "español", "deutsche", "français", "svenska"};
    for (int i = 0; i < 5; ++i) {
        // The first row is 112 below the heading and the others follow at 76: 742.4 down to 438.4.
        const double y = top - 100 - 112 - 76 * i;
        // The second language stands for the chosen one and gets both the other image and white
        // text, which belong together.
        const bool selected = i == 1;
        m.image(selected ? "Language/lang_selected" : "Language/lang_unselected", 0.5 * kW, y);
        m.text(names[i], "Roboto", 32, selected ? kWhite : Colour::rgb(143, 143, 143), 0.5 * kW, y);
    }
}

void terms(MockCanvas& m) {
    m.fill(kWhite);
    constexpr Colour grey = Colour::rgb(77, 77, 77);
    m.text("Terms & Conditions", "Roboto", 52, grey, 0.5 * kW, kH - 0.065 * kH, 0.5, true);
    // The page area leaves 40 points at each side and runs from 248.6 to 889.6, between the
    // heading above and the footer text below.
    m.rect(40, 0.11 * kH + 136, kW - 80, kH - 0.21 * kH - 168, Colour::rgb(242, 242, 242));
    constexpr Colour footer = Colour::rgb(106, 106, 106);
    const char* lines[] = {"We want you to know how our service works and why we need your",
                           "registration details. If you do not comply with these new terms we",
                           "unfortunately cannot allow you to play the game. By agreeing,you",
                           "confirm you are over the age of 16 and accept our Terms of Use."};
    for (int i = 0; i < 4; ++i) {
        // The factor 1.5 - i spreads four lines evenly about one height: offsets of 33, 11, -11
        // and -33 points. A different number of lines needs a different middle than 1.5.
        m.text(lines[i], "Roboto", 20 * 0.8, footer, 0.5 * kW, 0.11 * kH + 52 + (1.5 - i) * 22, 0.5, true);
    }
    for (const auto& [fx, name, word] : {std::tuple{0.725, "Privacy/accept", "ACCEPT"},
                                         std::tuple{0.275, "Privacy/decline", "DECLINE"}}) {
        // A py of 0.35 lowers the image by 0.15 of its height; the text is lowered by the same
        // amount, so it ends up in the middle of the image.
        button(m, name, fx * kW, 0.055 * kH, 0.5, 0.35);
        m.text(word, "Roboto", 26, kWhite, fx * kW, 0.055 * kH - 0.15 * m.size(name)[1], 0.5, true);
    }
}

using Painter = std::function<void(MockCanvas&)>;

// The position in this list is the screen's number, counted from 1 in ScreenMockup::write, so
// inserting an entry renumbers the ones after it. Painters with an extra argument are wrapped in a
// lambda to fit the common signature. The list is built on the first call and then reused.
const std::vector<Painter>& screens() {
    static const std::vector<Painter> list = {
        splash,
        [](MockCanvas& m) { mainMenu(m, true); },
        levelMenu,
        stageMenu,
        [](MockCanvas& m) { gameplay(m, false); },
        [](MockCanvas& m) { gameplay(m, true); },
        ratePopup,
        helpPopup,
        stageComplete,
        sideMenu,
        hintsPopup,
        exitWarning,
        language,
        terms,
        [](MockCanvas& m) { mainMenu(m, false); },
        networkError,
    };
    return list;
}

}  // namespace

int ScreenMockup::count() { return static_cast<int>(screens().size()); }

// Returns the number of distinct images that could not be read, or -1 when the PNG could not be
// written.
int ScreenMockup::write(const std::string& assetRoot, const std::string& output, bool greyscale, int screen) {
    const int total = count();
    // A number outside 1 to total, such as 0, selects the sheet with all screens instead of being
    // an error.
    const bool single = screen >= 1 && screen <= total;
    constexpr int kSheetColumns = 5;
    const int rows = (total + kSheetColumns - 1) / kSheetColumns;
    const double scale = single ? 1.0 : 0.4;
    // A single screen is drawn at full design size. The sheet has 5 columns at scale 0.4 with 8
    // pixels between and around them: 5 * (256 + 8) + 8 = 1328 wide, and for 16 screens in 4 rows
    // 1678 high.
    const int width = single ? static_cast<int>(kW) : static_cast<int>(kSheetColumns * (kW * scale + 8) + 8);
    const int height = single ? static_cast<int>(kH) : static_cast<int>(rows * (kH * scale + 8) + 8);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_paint(cr);
    int missing = 0;
    {
        // One canvas serves all screens, so an image used on several is read and, if missing,
        // counted once. The block ends the canvas before the context it borrows is destroyed.
        MockCanvas mock(cr, assetRoot);
        for (int i = 0; i < total; ++i) {
            if (single && i != screen - 1) {
                continue;
            }
            cairo_save(cr);
            if (!single) {
                // Moves before scaling, so the offsets are in sheet pixels. Index 7 is column 2 of
                // row 1 and starts at (536, 425.6).
                cairo_translate(cr, 8 + (i % kSheetColumns) * (kW * scale + 8), 8 + (i / kSheetColumns) * (kH * scale + 8));
                cairo_scale(cr, scale, scale);
            }
            // The clip confines a painter to its own screen; without it MockCanvas::fill would
            // paint over the whole sheet. Save and restore keep clip and scale from reaching the
            // next screen.
            cairo_rectangle(cr, 0, 0, kW, kH);
            cairo_clip(cr);
            screens()[static_cast<std::size_t>(i)](mock);
            cairo_restore(cr);
        }
        // Read here because the count goes away with the canvas.
        missing = mock.missing();
    }
    cairo_destroy(cr);
    if (greyscale) {
        toGreyscale(sheet);
    }
    const cairo_status_t status = cairo_surface_write_to_png(sheet, output.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::Log::format("mockup: cannot write %s: %s", output.c_str(), cairo_status_to_string(status));
        return -1;
    }
    return missing;
}

}  // namespace contactsheet
