// WAV encoding of PcmSound.
#include "tools/soundgen/PcmSound.h"

#include <fstream>

namespace soundgen {
namespace {

// Packs 16-bit samples into the bytes of a WAV file. writeWavFile saves what toWav returns, and
// toWav builds it with two helpers that only append, so the order of its calls is the file's
// layout. Numbers are split by shifting, which makes the result independent of the machine's byte
// order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
    }
}

// The array type takes a four-letter literal with its closing zero, which is not written; a
// literal of another length does not compile.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

double PcmSound::seconds() const {
    if (sampleRate <= 0 || channels <= 0) {
        return 0.0;
    }
    // samples counts the values of all channels together: 88200 values in 2 channels at 44100 per
    // second last 1 second.
    return static_cast<double>(samples.size()) / channels / sampleRate;
}

std::vector<std::uint8_t> PcmSound::toWav() const {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto channelCount = static_cast<std::uint32_t>(channels);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // This size leaves out the tag before it and its own 4 bytes, so it is the 44 header bytes
    // less 8, plus the data.
    putLittleEndian(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian(out, 16, 4);  // size of the PCM format block
    putLittleEndian(out, 1, 2);   // format tag: integer PCM
    putLittleEndian(out, channelCount, 2);
    putLittleEndian(out, rate, 4);
    // Bytes per second, then bytes per frame across the channels: 44100 in stereo gives 176400 and
    // 4.
    putLittleEndian(out, rate * channelCount * kBytesPerSample, 4);
    putLittleEndian(out, channelCount * kBytesPerSample, 2);
    putLittleEndian(out, 16, 2);  // bits per sample
    putTag(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is written as
        // FE FF.
        putLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

bool PcmSound::writeWavFile(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = toWav();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state in which write does nothing, so this test
    // covers the open too.
    return static_cast<bool>(file);
}

}  // namespace soundgen
