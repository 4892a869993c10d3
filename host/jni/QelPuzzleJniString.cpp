// UTF-8 <-> UTF-16 conversion for strings crossing into and out of Java.
#include "host/jni/QelPuzzleJniString.h"

#include <vector>

namespace {

// Both directions work one code point at a time: decodeUtf8 feeds utf8ToUtf16, which splits points
// above U+FFFF into surrogate pairs, and utf16ToUtf8 joins such pairs and writes bytes with
// appendUtf8. toJava and fromJava put these between the game's strings and the JNI functions that
// take plain UTF-16 units with an explicit length, so a zero character inside a text does not end
// it.
constexpr char32_t kReplacement = 0xFFFD;

// Continuation bytes have the top bits 10: 0xA9 & 0xC0 is 0x80, while the ASCII byte 0x41 gives
// 0x40.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the sequence at `i`, advancing `i` past it; a malformed sequence yields U+FFFD and
// advances by one byte so that decoding picks up again at the next byte.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t point = 0;
    // The smallest point that needs this many bytes. Anything below it is an overlong form: C0 80
    // decodes to 0, under the minimum of 0x80, and is refused.
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text. For a final E2 82, both bytes become U+FFFD in
    // turn, since 82 cannot be a lead byte.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte)) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 gives
        // U+00E9.
        point = (point << 6) | (byte & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return point;
}

// Expects a point that is not a surrogate; utf16ToUtf8 replaces lone ones before calling. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::u16string QelPuzzleJniString::utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 has bytes (four bytes make two units), so this one
    // reservation is enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t point = decodeUtf8(utf8, i);
        if (point >= 0x10000) {
            // For U+1F600 the offset is 0xF600: its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            const char32_t offset = point - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        } else {
            out += static_cast<char16_t>(point);
        }
    }
    return out;
}

std::string QelPuzzleJniString::utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // A high surrogate counts only with a low one right after it; the bounds test comes first
        // so that a high surrogate at the very end is not read past.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // The reverse of the split above: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600. The extra ++i steps over the low half.
            appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{utf16[i + 1]} - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jstring QelPuzzleJniString::toJava(JNIEnv* env, std::string_view utf8) {
    // NewString may not be called with an exception pending. The test lets callers convert several
    // strings in a row and check them together.
    if (env->ExceptionCheck()) {
        return nullptr;
    }
    const std::u16string text = utf8ToUtf16(utf8);
    const std::vector<jchar> units(text.begin(), text.end());
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string QelPuzzleJniString::fromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    // The region call copies the units into our buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, units.data());
    return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}
