// JSON writing of texture memory stats.
#include "engine/driver/TextureReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine {

// Streams the totals, then one object for each of the largest textures, into a memory buffer. The
// plain Writer adds no line breaks, which keeps the report on one line. Inside an object each key
// must be followed directly by its value.
std::string TextureReport::toJson(const TextureCache::Stats& stats) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("count");
    writer.Uint64(stats.count);
    writer.Key("bytes");
    writer.Uint64(stats.bytes);
    writer.Key("peakBytes");
    writer.Uint64(stats.peakBytes);
    writer.Key("decodes");
    writer.Uint64(stats.decodes);
    writer.Key("largest");
    writer.StartArray();
    for (const TextureCache::Entry& entry : stats.largest) {
        writer.StartObject();
        writer.Key("name");
        // The explicit length saves a search for the terminator; the writer escapes quotes and
        // backslashes.
        writer.String(entry.name.c_str(), static_cast<rapidjson::SizeType>(entry.name.size()));
        writer.Key("width");
        writer.Int(entry.width);
        writer.Key("height");
        writer.Int(entry.height);
        writer.Key("bytes");
        writer.Uint64(entry.bytes);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace engine
