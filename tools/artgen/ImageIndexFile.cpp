// The image index as a property list file, through tinyxml2 so that names are escaped.
#include "tools/artgen/ImageIndexFile.h"

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"
#include "tools/artgen/ImageCatalog.h"

#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

// Formats with %g, so whole values lose their decimals and others keep at most six significant
// digits: 52.0 becomes "52", 32.5 stays "32.5". The longest %g result is far shorter than the
// 32-byte buffer.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Built by appending: a literal put in front of a temporary string ("{" + text) sets off GCC's
// -Wstringop-overflow in Release builds.
std::string sizeText(const engine::Size& s) {
    std::string text = "{";
    text += number(s.width);
    text += ',';
    text += number(s.height);
    text += '}';
    return text;
}

// Nests two pairs, origin first and then size: origin (2, 3) with size 52 x 48 gives
// "{{2,3},{52,48}}".
std::string rectText(const engine::Rect& r) {
    std::string text = "{";
    // The origin travels as a Size only to reuse the "{a,b}" formatting.
    text += sizeText(engine::Size(r.origin.x, r.origin.y));
    text += ',';
    text += sizeText(r.size);
    text += '}';
    return text;
}

// A property list dictionary pairs each key with the element right after it, so these two siblings
// must stay adjacent and in this order.
void field(tinyxml2::XMLPrinter& printer, const char* key, const std::string& value) {
    printer.OpenElement("key");
    printer.PushText(key);
    printer.CloseElement();
    printer.OpenElement("string");
    printer.PushText(value.c_str());
    printer.CloseElement();
}

}  // namespace

std::string ImageIndexFile::path(const std::string& assetRoot, bool hd) {
    return imageFolder(assetRoot, hd) + engine::ImageIndex::kFileName;
}

// A file that cannot be opened or parsed gives an empty result, which the caller cannot tell from
// an index without entries.
ImageIndexFile::Entries ImageIndexFile::read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::optional<engine::ValueMap> root = engine::PropertyList::parseDictionary(text.str(), path);
    if (!root) {
        return {};
    }
    const engine::ImageIndex index = engine::ImageIndex::fromValueMap(*root, path);
    return Entries(index.entries().begin(), index.entries().end());
}

bool ImageIndexFile::write(const std::string& path, const Entries& entries) {
    tinyxml2::XMLPrinter printer;
    printer.PushHeader(false, true);
    // PushUnknown adds the surrounding "<!" and ">" itself, so the text leaves them out.
    printer.PushUnknown("DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    printer.OpenElement("plist");
    // Attributes must be pushed before any child, while the opening tag is still unfinished.
    printer.PushAttribute("version", "1.0");
    printer.OpenElement("dict");
    printer.OpenElement("key");
    printer.PushText("images");
    printer.CloseElement();
    printer.OpenElement("dict");
    for (const auto& [name, entry] : entries) {
        printer.OpenElement("key");
        printer.PushText(name.c_str());
        printer.CloseElement();
        printer.OpenElement("dict");
        field(printer, "texture", entry.texture);
        field(printer, "frame", rectText(entry.frame));
        field(printer, "sourceSize", sizeText(entry.sourceSize));
        field(printer, "sourceColorRect", rectText(entry.sourceColorRect));
        printer.CloseElement();
    }
    // Closes in reverse order of opening: the images dictionary, the root dictionary, then plist.
    printer.CloseElement();
    printer.CloseElement();
    printer.CloseElement();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << printer.CStr();
    // Flushing pushes buffered text out, so a late write error shows here; a failed open also ends
    // here, since the stream stays in its failed state.
    if (!file.flush()) {
        engine::Log::format("artgen: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace artgen
