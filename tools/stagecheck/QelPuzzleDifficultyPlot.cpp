// The difficulty plot, drawn with cairo.
#include "tools/stagecheck/QelPuzzleDifficultyPlot.h"

#include "engine/base/Log.h"
#include "tools/stagecheck/QelPuzzleDifficultyCurve.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Margins in pixels around the plot area, which leaves 1290 by 426 of the 1400 by 560 picture. The
// left one holds the step labels, the top one the title and legend, and the bottom one the level
// numbers and axis title.
constexpr double left = 86.0;
constexpr double right = 24.0;
constexpr double top = 64.0;
constexpr double bottom = 70.0;

struct Colour {
    double r, g, b;
};

constexpr Colour ink{0.16, 0.17, 0.2};
constexpr Colour grid{0.82, 0.83, 0.86};
// Background of every second level, kept lighter than the grid so that the lines still show on it.
constexpr Colour band{0.95, 0.955, 0.965};
constexpr Colour dots[2] = {{0.16, 0.45, 0.78}, {0.1, 0.62, 0.55}};  // alternating by level
constexpr Colour limitLine{0.85, 0.3, 0.25};

// Sets the source colour, which cairo keeps for all later strokes, fills and text until the next
// call.
void use(cairo_t* cr, const Colour& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Text with its anchor at (x, y): ax and ay are 0 (left/top) to 1 (right/bottom) of the text's box.
void text(cairo_t* cr, const std::string& value, double x, double y, double size, double ax, double ay) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    // Measured after the font size is set, since the extents depend on it. Subtracting the
    // bearings below places the inked box, rather than the baseline origin, at the anchor.
    cairo_text_extents(cr, value.c_str(), &extents);
    cairo_move_to(cr, x - extents.x_bearing - ax * extents.width, y - extents.y_bearing - ay * extents.height);
    cairo_show_text(cr, value.c_str());
}

// A step count (never negative) with its thousands marked: 71152 -> "71,152".
std::string thousands(long long value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 71152 that is
        // before the third digit. The test on i keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// Maps stage indices, counted through the whole game, and step counts to pixels. Both constructor
// arguments are divisors and must be at least 1, which writePng ensures.
class Axes {
public:
    Axes(int stages, int decades)
        : stages_(stages), decades_(decades), plotWidth_(QelPuzzleDifficultyPlot::width - left - right),
          plotHeight_(QelPuzzleDifficultyPlot::height - top - bottom) {}

    // Gives the middle of a stage's slot, while edge gives its left side. With 100 stages a slot
    // is 12.9 pixels wide, so stage 0 has its edge at 86 and its dot at 92.45. edge(stages) is the
    // right side of the plot.
    double x(double stage) const { return left + (stage + 0.5) * plotWidth_ / stages_; }
    double edge(int stage) const { return left + stage * plotWidth_ / stages_; }
    double y(double steps) const {
        // Subtracted from the bottom because cairo's y grows downwards. Counts below 1 are raised
        // to 1, which avoids the logarithm of 0 and puts them on the bottom line. With four
        // decades, 100 steps lie halfway up, at y 277.
        return top + plotHeight_ - std::log10(std::max(1.0, steps)) / decades_ * plotHeight_;
    }
    double plotTop() const { return top; }
    double plotBottom() const { return top + plotHeight_; }
    int decades() const { return decades_; }

private:
    int stages_;
    int decades_;
    double plotWidth_;
    double plotHeight_;
};

void drawLevels(cairo_t* cr, const Axes& axes, const std::vector<std::vector<long long>>& levels) {
    int start = 0;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        // The running start turns positions within a level into stage indices of the whole game.
        // An empty level gets a width of zero.
        const int end = start + static_cast<int>(levels[level].size());
        if (level % 2 == 1) {
            use(cr, band);
            cairo_rectangle(cr, axes.edge(start), axes.plotTop(), axes.edge(end) - axes.edge(start),
                            axes.plotBottom() - axes.plotTop());
            cairo_fill(cr);
        }
        use(cr, ink);
        text(cr, std::to_string(level + 1), (axes.edge(start) + axes.edge(end)) / 2, axes.plotBottom() + 10, 15, 0.5,
             0.0);
        start = end;
    }
}

void drawScale(cairo_t* cr, const Axes& axes, int stages) {
    cairo_set_line_width(cr, 1.0);
    for (int decade = 0; decade <= axes.decades(); ++decade) {
        const double base = std::pow(10.0, decade);
        // Each decade has lines at 1 to 9 times its base, the first at full strength. The topmost
        // decade gets only its first line, because its multiples would lie above the plot.
        for (int multiple = 1; multiple <= (decade < axes.decades() ? 9 : 1); ++multiple) {
            // The half pixel centres a line one pixel wide on a pixel row, where it stays sharp
            // instead of spreading over two.
            const double y = std::round(axes.y(base * multiple)) + 0.5;
            use(cr, grid, multiple == 1 ? 1.0 : 0.45);
            cairo_move_to(cr, axes.edge(0), y);
            cairo_line_to(cr, axes.edge(stages), y);
            cairo_stroke(cr);
        }
        use(cr, ink);
        text(cr, thousands(static_cast<long long>(base)), left - 10, axes.y(base), 14, 1.0, 0.5);
    }
}

void drawBoundaries(cairo_t* cr, const Axes& axes, const std::vector<std::vector<long long>>& levels) {
    use(cr, ink, 0.55);
    cairo_set_line_width(cr, 1.0);
    int start = 0;
    // Runs one step past the last level to draw the closing boundary too. Boundaries between
    // levels reach 6 pixels below the axis, while the two outer ones end on it.
    for (std::size_t level = 0; level <= levels.size(); ++level) {
        const double x = std::round(axes.edge(start)) + 0.5;
        cairo_move_to(cr, x, axes.plotTop());
        cairo_line_to(cr, x, axes.plotBottom() + (level == 0 || level == levels.size() ? 0 : 6));
        cairo_stroke(cr);
        // The guard covers the extra last pass, which has no level to read. Afterwards start is
        // the number of stages, and the bottom line uses it as its right end.
        start += level < levels.size() ? static_cast<int>(levels[level].size()) : 0;
    }
    cairo_move_to(cr, axes.edge(0), std::round(axes.plotBottom()) + 0.5);
    cairo_line_to(cr, axes.edge(start), std::round(axes.plotBottom()) + 0.5);
    cairo_stroke(cr);
}

// Per level: the spike limit as a dashed line, each stage as a dot.
void drawStages(cairo_t* cr, const Axes& axes, const std::vector<std::vector<long long>>& levels) {
    int start = 0;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const std::vector<long long>& steps = levels[level];
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const double limit = QelPuzzleDifficultyCurve::spikeFactor *
                                 QelPuzzleDifficultyCurve::neighbourMedian(steps, static_cast<int>(i));
            const double x = axes.x(start + static_cast<double>(i));
            // Every level begins a new path, so the dashed line breaks between levels, just as the
            // limit itself looks only at neighbours within one level.
            if (i == 0) {
                cairo_move_to(cr, x, axes.y(limit));
            } else {
                cairo_line_to(cr, x, axes.y(limit));
            }
        }
        const double dash[] = {5.0, 4.0};
        cairo_set_dash(cr, dash, 2, 0.0);
        cairo_set_line_width(cr, 1.4);
        use(cr, limitLine, 0.8);
        cairo_stroke(cr);
        // The dash pattern stays in the context until it is changed, so it is cleared here to keep
        // later strokes solid.
        cairo_set_dash(cr, nullptr, 0, 0.0);
        use(cr, dots[level % 2]);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The stroke above and each fill clear the path, so no line joins one dot to the next.
            // Drawing the dots after the limit keeps them visible on top of it.
            cairo_arc(cr, axes.x(start + static_cast<double>(i)), axes.y(static_cast<double>(steps[i])), 2.4, 0.0,
                      2 * std::numbers::pi);
            cairo_fill(cr);
        }
        start += static_cast<int>(steps.size());
    }
}

// Placed by fixed offsets inside the top margin. The wording of the spike limit is plain text, so
// it has to be edited by hand when spikeFactor or neighbours changes.
void drawLegend(cairo_t* cr) {
    use(cr, ink);
    text(cr, "Stage difficulty: steps of the tiling search (log scale)", left, 22, 20, 0.0, 0.5);
    const double y = 48;
    double x = left;
    use(cr, dots[0]);
    cairo_arc(cr, x + 6, y, 3.5, 0.0, 2 * std::numbers::pi);
    cairo_fill(cr);
    use(cr, ink);
    text(cr, "a stage", x + 16, y, 14, 0.0, 0.5);
    x += 110;
    const double dash[] = {5.0, 4.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    use(cr, limitLine, 0.8);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 28, y);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    use(cr, ink);
    text(cr, "spike limit: 4 times the median of the ten stages around", x + 36, y, 14, 0.0, 0.5);
}

void drawAxisTitles(cairo_t* cr, const Axes& axes, int stages) {
    use(cr, ink);
    text(cr, "level (stages in play order, " + std::to_string(stages) + " in all)",
         (axes.edge(0) + axes.edge(stages)) / 2, QelPuzzleDifficultyPlot::height - 12, 14, 0.5, 1.0);
    cairo_save(cr);
    // Moving the origin to the anchor first makes the text turn about its own centre, and the
    // negative quarter turn makes it read upwards. Save and restore confine both changes to this
    // title.
    cairo_translate(cr, 18, (axes.plotTop() + axes.plotBottom()) / 2);
    cairo_rotate(cr, -std::numbers::pi / 2);
    text(cr, "search steps", 0, 0, 14, 0.5, 0.5);
    cairo_restore(cr);
}

}  // namespace

bool QelPuzzleDifficultyPlot::writePng(const std::string& path, const std::vector<std::vector<long long>>& levels) {
    int stages = 0;
    long long most = 1;
    for (const std::vector<long long>& steps : levels) {
        stages += static_cast<int>(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const double limit =
                QelPuzzleDifficultyCurve::spikeFactor * QelPuzzleDifficultyCurve::neighbourMedian(steps, static_cast<int>(i));
            // The limits count as well as the steps, so the dashed line also fits below the top of
            // the plot. Starting from 1 keeps the logarithm below from going under 0.
            most = std::max({most, steps[i], static_cast<long long>(limit)});
        }
    }
    // Rounds up to whole decades: a largest value of 71152 has a logarithm of about 4.85 and gives
    // five, with 100,000 at the top. The lower bounds of 1 keep a game without stages, or one
    // where nothing exceeds 1, from dividing by zero.
    const Axes axes(std::max(1, stages), std::max(1, static_cast<int>(std::ceil(std::log10(static_cast<double>(most))))));

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Later calls paint over earlier ones: the level bands come first so that they do not hide the
    // grid, and the stages go over both.
    drawLevels(cr, axes, levels);
    drawScale(cr, axes, std::max(1, stages));
    drawBoundaries(cr, axes, levels);
    drawStages(cr, axes, levels);
    drawLegend(cr);
    drawAxisTitles(cr, axes, std::max(1, stages));
    cairo_destroy(cr);
    // Cairo returns an error object instead of null when a surface cannot be created, so that
    // failure shows up in this status too. It is read before the surface is released.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::Log::format("stagecheck: cannot write %s: %s", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}
