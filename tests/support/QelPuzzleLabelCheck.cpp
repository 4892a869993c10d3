// Button labels against their images' rectangles and pixels, the visible area and a readable size.
#include "tests/support/QelPuzzleLabelCheck.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleScrollView.h"

namespace QelPuzzleLabelCheck {

namespace {

// A label may reach this far past an edge: the layout's float arithmetic.
constexpr float kSlack = 0.5f;
// A pixel this opaque belongs to the button itself; soft shadows and glows stay below it.
constexpr std::uint32_t kSolidAlpha = 230;
// Points sampled along each side of a label's rectangle.
constexpr int kSamplesPerSide = 12;

// The world rectangle of a node's content (its transform is a scale and a move: no node of a
// button is turned).
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Written to a stream: GCC 12 misreads a chain of string additions in Release (-Wrestrict).
std::string describe(const engine::Rect& rect) {
    std::ostringstream text;
    text << "[" << rect.getMinX() << ", " << rect.getMinY() << " .. " << rect.getMaxX() << ", " << rect.getMaxY()
         << "]";
    return text.str();
}

bool visibleUpToTheScene(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// The pixels of an image file, read once per run.
class ImagePixels {
public:
    explicit ImagePixels(const std::string& path)
        : surface_(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy) {}

    bool valid() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }

    // The alpha of the pixel at (x, y), row 0 at the top; 0 outside the image.
    std::uint32_t alphaAt(int x, int y) const {
        const int width = cairo_image_surface_get_width(surface_.get());
        const int height = cairo_image_surface_get_height(surface_.get());
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                                   static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_.get());
        std::uint32_t pixel = 0;
        std::copy_n(row + static_cast<std::ptrdiff_t>(x) * 4, 4, reinterpret_cast<unsigned char*>(&pixel));
        return pixel >> 24;
    }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

const ImagePixels& pixelsOf(const std::string& path) {
    static std::map<std::string, std::unique_ptr<ImagePixels>> read;
    std::unique_ptr<ImagePixels>& image = read[path];
    if (!image) {
        image = std::make_unique<ImagePixels>(path);
    }
    return *image;
}

// The alpha of `sprite`'s image under a world point.
std::uint32_t alphaUnder(const engine::Sprite& sprite, const engine::Vec2& world) {
    const ImagePixels& image = pixelsOf(sprite.getTexture()->getPath());
    if (!image.valid()) {
        ADD_FAILURE() << sprite.getImageName() << ": " << sprite.getTexture()->getPath() << " cannot be read";
        return 0;
    }
    const engine::Vec2 local = sprite.convertToNodeSpace(world);
    const engine::Size& size = sprite.getContentSize();
    const engine::Rect& pixels = sprite.getTextureRect();
    const double x = pixels.getMinX() + local.x / size.width * pixels.size.width;
    const double y = pixels.getMinY() + (1.0 - local.y / size.height) * pixels.size.height;
    return image.alphaAt(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

// The topmost shown image of `button` whose drawn rectangle holds `point`; null for none.
const engine::Sprite* imageUnder(const QelPuzzleCustomButton& button, const engine::Vec2& point) {
    const engine::Sprite* found = nullptr;
    for (const engine::Node* child : button.getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite == nullptr || !sprite->isVisible() || !sprite->getTexture() || !sprite->getTexture()->isValid() ||
            !worldRect(sprite).containsPoint(point)) {
            continue;
        }
        if (found == nullptr || sprite->getLocalZOrder() >= found->getLocalZOrder()) {
            found = sprite;
        }
    }
    return found;
}

// Points along the outline of `rect`, a little inside it so that a point on an edge reads the
// pixel within.
std::vector<engine::Vec2> outline(const engine::Rect& rect) {
    const float inset = std::min({0.25f, 0.5f * rect.size.width, 0.5f * rect.size.height});
    const float left = rect.getMinX() + inset;
    const float right = rect.getMaxX() - inset;
    const float bottom = rect.getMinY() + inset;
    const float top = rect.getMaxY() - inset;
    std::vector<engine::Vec2> points;
    for (int i = 0; i <= kSamplesPerSide; ++i) {
        const float t = static_cast<float>(i) / kSamplesPerSide;
        const float x = left + t * (right - left);
        const float y = bottom + t * (top - bottom);
        points.insert(points.end(), {{x, bottom}, {x, top}, {left, y}, {right, y}});
    }
    return points;
}

// The window of the list `node` scrolls in, if any.
const QelPuzzleScrollView* listOf(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (const auto* list = dynamic_cast<const QelPuzzleScrollView*>(node)) {
            return list;
        }
    }
    return nullptr;
}

bool cutByItsList(const QelPuzzleCustomButton& button, const engine::Rect& image) {
    const QelPuzzleScrollView* list = listOf(button.getParent());
    if (list == nullptr) {
        return false;
    }
    const engine::Vec2 origin = list->convertToWorldSpace(engine::Vec2::ZERO);
    return !inside(image, engine::Rect(origin, list->getViewSize()));
}

void expectLabelFits(const QelPuzzleCustomButton& button, const engine::Label& label, bool readable) {
    const engine::Rect text = worldRect(&label);
    std::ostringstream trace;
    trace << "label \"" << label.getString() << "\" at " << describe(text);
    SCOPED_TRACE(trace.str());
    const engine::Sprite* image = imageUnder(button, engine::Vec2(text.getMidX(), text.getMidY()));
    const engine::Rect room = image != nullptr ? worldRect(image) : worldRect(&button);
    if (image != nullptr) {
        EXPECT_TRUE(inside(text, room)) << image->getImageName() << " at " << describe(room);
        int offImage = 0;
        for (const engine::Vec2& point : outline(text)) {
            offImage += alphaUnder(*image, point) < kSolidAlpha ? 1 : 0;
        }
        EXPECT_EQ(offImage, 0) << "points of the outline off the solid part of " << image->getImageName();
    }
    const engine::Director* director = engine::Director::getInstance();
    if (!cutByItsList(button, room)) {
        EXPECT_TRUE(inside(text, director->getVisibleRect())) << "the visible area is "
                                                              << describe(director->getVisibleRect());
    }
    if (readable && label.getContentSize().height > 0.0f) {
        const float worldScale = text.size.height / label.getContentSize().height;
        const float capHeight = kCapHeightShare * label.getFontSize() * worldScale * director->getScaleY();
        EXPECT_GE(capHeight, kReadableCapHeight) << "capitals in frame pixels";
    }
}

void walk(const engine::Node* node, bool readable) {
    if (!node->isVisible()) {
        return;
    }
    if (const auto* button = dynamic_cast<const QelPuzzleCustomButton*>(node)) {
        for (int number = 1; const engine::Label* label = button->getChildLabel(number); ++number) {
            if (label->isVisible() && !label->getString().empty()) {
                expectLabelFits(*button, *label, readable);
            }
        }
    }
    for (const engine::Node* child : node->getChildren()) {
        walk(child, readable);
    }
}

}  // namespace

void expectButtonLabelsFit(const engine::Node* root, bool readable) {
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(visibleUpToTheScene(root)) << "nothing of it is on display";
    walk(root, readable);
}

}  // namespace QelPuzzleLabelCheck
