// Helpers of the asset checks.
#include "tests/assets/AssetTestSupport.h"

#include <fstream>
#include <sstream>

#include "engine/platform/PropertyList.h"
#include "tools/textkeys/TextKeys.h"

namespace assettest {

// Finds assets under a root fixed at compile time, reads them whole and decodes their text
// strictly. A text table goes through assetPath, readFile and the engine's property list parser in
// turn, and an unreadable file ends the chain with nullopt. The UTF-8 decoder works on its own,
// and no state is shared between calls.
std::string assetPath(std::string_view relative) {
    return std::string(QEL_ASSETS_DIR) + "/" + std::string(relative);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit of this stream, but str() still returns "", so empty stays
    // distinct from unreadable.
    text << file.rdbuf();
    return text.str();
}

std::optional<engine::ValueMap> readTextTable(std::string_view languageCode) {
    const std::string path = assetPath(textkeys::textTablePath(languageCode));
    const std::optional<std::string> xml = readFile(path);
    if (!xml) {
        return std::nullopt;
    }
    return engine::PropertyList::parseDictionary(*xml, path);
}

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        // The lead byte's high bits give the length and its low bits start the value. For C3 A9
        // the length is 2 and the value 3; the next byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            // Reached by a continuation byte with no lead before it (80 to BF) and by F8 to FF.
            return std::nullopt;
        }
        // Must come before the loop below, which reads length - 1 bytes further on.
        if (i + static_cast<std::size_t>(length) > text.size()) {
            return std::nullopt;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            value = (value << 6) | (next & 0x3F);
        }
        // Indexed by length. C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it
        // is refused as overlong; F4 90 80 80 gives 0x110000 and fails the upper limit.
        constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kSmallestOfLength[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return std::nullopt;
        }
        codePoints.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return codePoints;
}

}  // namespace assettest
