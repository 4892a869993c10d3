// Reads the starting frame size from the command line.
#include "engine/platform/FrameOptions.h"

#include <charconv>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Turns command-line text into a starting frame size. fromArguments splits the frame option from
// the other arguments and hands its value to parseFrame, which tries the preset table first and
// then splits at 'x', with parseSide checking each half. A value that fails is logged together
// with the table as written out by describePresets, so parsing and help text draw on the same
// entries.
struct Preset {
    std::string_view name;
    Size size;
};

constexpr Preset kPresets[] = {
    {"phone20x9", {1080.0f, 2400.0f}},
    {"phone16x9", {1080.0f, 1920.0f}},
    {"tablet3x4", {1536.0f, 2048.0f}},
};

constexpr int kMaxSide = 16384;

// Accepts a side only when from_chars consumed the whole text, so "960px" and " 960" fail, as does
// a number too big for int. A minus sign parses but the range check then refuses the result.
std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0 || value > kMaxSide) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<Size> FrameOptions::parseFrame(std::string_view text) {
    // Presets must be tried before the split: "phone20x9" contains an 'x' itself and would be cut
    // into "phone20" and "9".
    for (const Preset& preset : kPresets) {
        if (text == preset.name) {
            return preset.size;
        }
    }
    // Only the first 'x' splits: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" as
    // the height, which parseSide refuses.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = parseSide(text.substr(0, cross));
    const auto height = parseSide(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return Size(static_cast<float>(*width), static_cast<float>(*height));
}

FrameOptions FrameOptions::fromArguments(std::vector<std::string>& arguments) {
    FrameOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::optional<std::string> value;
        if (argument == "--frame") {
            if (i + 1 < arguments.size()) {
                // Advancing i here consumes the value, so it does not reach `rest` as an argument
                // of its own.
                value = arguments[++i];
            } else {
                Log::write("--frame needs a value such as 540x960 or a preset; default frame kept");
                continue;
            }
        } else if (argument.starts_with("--frame=")) {
            value = argument.substr(8);
        } else {
            rest.push_back(argument);
            continue;
        }
        // `value` is set here, since the branches that leave it empty have continued.
        if (const auto size = parseFrame(*value)) {
            options.frameSize = *size;
        } else {
            Log::format("--frame %s: not WxH nor a preset (%s); default frame kept", value->c_str(),
                        describePresets().c_str());
        }
    }
    arguments = std::move(rest);
    return options;
}

std::string FrameOptions::describePresets() {
    std::string text;
    for (const Preset& preset : kPresets) {
        if (!text.empty()) {
            text += ", ";
        }
        // The casts to int make to_string print "1080" rather than "1080.000000".
        text += std::string(preset.name) + " = " + std::to_string(static_cast<int>(preset.size.width)) + "x" +
                std::to_string(static_cast<int>(preset.size.height));
    }
    return text;
}

}  // namespace engine
