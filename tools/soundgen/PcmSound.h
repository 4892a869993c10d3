// A finished sound as 16-bit PCM samples, and its RIFF/WAVE encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

struct PcmSound {
    int sampleRate = 44100;
    int channels = 1;
    // Interleaved when channels > 1.
    std::vector<std::int16_t> samples;

    double seconds() const;

    // The complete file: a 44-byte canonical header (PCM, little-endian) followed by the samples.
    std::vector<std::uint8_t> toWav() const;

    // Writes toWav() to path. Returns false (and writes nothing useful) when the file cannot be
    // written.
    bool writeWavFile(const std::string& path) const;
};

}  // namespace soundgen
