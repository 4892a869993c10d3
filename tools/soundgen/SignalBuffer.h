// A mono mixing buffer of floating-point samples with the few voices the effects are built from.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/PcmSound.h"

namespace soundgen {

// One overtone of a tone: a multiple of the fundamental (need not be whole) and its level.
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
};

// A pitched voice. Times are in seconds from the start of the buffer.
struct Tone {
    double start = 0.0;
    double length = 0.1;
    // The pitch glides exponentially from startHz to endHz over the length.
    double startHz = 440.0;
    double endHz = 440.0;
    double amplitude = 1.0;
    double attack = 0.005;
    // Time constant of the exponential decay after the attack.
    double decay = 0.1;
    std::vector<Partial> partials{{1.0, 1.0}};
};

// Band-passed white noise whose centre frequency glides like a tone's pitch.
struct NoiseBurst {
    double start = 0.0;
    double length = 0.1;
    double startHz = 1000.0;
    double endHz = 1000.0;
    // Resonance of the band-pass; higher is narrower.
    double q = 1.0;
    double amplitude = 1.0;
    double attack = 0.005;
    double decay = 0.1;
    // Fixed seed, so that every run gives the same file.
    std::uint32_t seed = 1;
};

class SignalBuffer {
public:
    // A silent buffer. Precondition: seconds > 0, sampleRate > 0.
    SignalBuffer(double seconds, int sampleRate);

    // Voices are mixed in; the parts of a voice beyond the buffer's end are dropped. Every voice
    // rises from silence and falls back to silence within its own length, so none clicks.
    void addTone(const Tone& tone);
    void addNoise(const NoiseBurst& burst);

    // Scales the mix so that its loudest sample is peak (0 < peak < 1) of full scale, fades the
    // last few milliseconds to silence and rounds to 16 bits. A silent buffer stays silent.
    PcmSound toPcm(double peak) const;

private:
    // 0 → 1 over the attack (raised cosine), exponential decay after it, and a short fade to 0 at
    // the end of the voice's length. t is the time since the voice began.
    static double envelope(double t, double length, double attack, double decay);

    int sampleRate_;
    std::vector<double> mix_;
};

}  // namespace soundgen
