// The voices and the final 16-bit conversion of SignalBuffer.
#include "tools/soundgen/SignalBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// Long enough to hide a cut, short enough not to be heard as a fade.
constexpr double kEndFadeSeconds = 0.006;

// Interpolates the pitch geometrically, so equal times cover equal musical intervals: from 520 to
// 880 Hz the halfway pitch is about 676 Hz, not 700. Both ends must be above zero, because the
// start is a divisor and the ratio is raised to a fraction.
double glide(double startHz, double endHz, double fraction) {
    return startHz * std::pow(endHz / startHz, fraction);
}

}  // namespace

SignalBuffer::SignalBuffer(double seconds, int sampleRate)
    : sampleRate_(sampleRate), mix_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0) {}

// Multiplies two independent shapes: attack then decay, and the fade at the end. In a voice of
// 0.13 s the fade starts at 0.124 s, and at 0.127 s it halves whatever level the decay has left.
double SignalBuffer::envelope(double t, double length, double attack, double decay) {
    double level = 1.0;
    if (t < attack) {
        level = 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    } else {
        level = std::exp(-(t - attack) / decay);
    }
    const double remaining = length - t;
    if (remaining < kEndFadeSeconds) {
        level *= std::max(0.0, remaining / kEndFadeSeconds);
    }
    return level;
}

// Adds to what is already in the mix, so voices may overlap and come in any order. The start
// becomes an unsigned index and is expected to be zero or later.
void SignalBuffer::addTone(const Tone& tone) {
    const auto first = static_cast<std::size_t>(std::lround(tone.start * sampleRate_));
    const auto count = static_cast<std::size_t>(std::lround(tone.length * sampleRate_));
    // Phase is accumulated rather than computed from t so that a gliding pitch stays continuous.
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        double value = 0.0;
        for (const Partial& partial : tone.partials) {
            value += partial.gain * std::sin(partial.ratio * phase);
        }
        mix_[first + i] += tone.amplitude * envelope(t, tone.length, tone.attack, tone.decay) * value;
        // The phase belongs to the fundamental and advances after the sample is taken, so a tone
        // starts at phase 0. Each partial multiplies this one phase, which makes the overtones
        // glide along with it.
        phase += 2.0 * std::numbers::pi * glide(tone.startHz, tone.endHz, t / tone.length) / sampleRate_;
    }
}

void SignalBuffer::addNoise(const NoiseBurst& burst) {
    const auto first = static_cast<std::size_t>(std::lround(burst.start * sampleRate_));
    const auto count = static_cast<std::size_t>(std::lround(burst.length * sampleRate_));
    std::uint32_t state = burst.seed;
    // State-variable band-pass; stable while the centre stays well below a sixth of the rate.
    double low = 0.0;
    double band = 0.0;
    const double damping = 1.0 / burst.q;
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        // The unsigned product wraps modulo 2^32 by design, so a seed gives the same noise on
        // every platform.
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones of such a generator, leaves 0 to 2^24 -
        // 1, which maps to -1 up to just below 1.
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
        const double centre = glide(burst.startHz, burst.endHz, t / burst.length);
        const double f = 2.0 * std::sin(std::numbers::pi * centre / sampleRate_);
        // The order matters: low takes the previous band, high takes the new low and the previous
        // band, and only then does band move on.
        low += f * band;
        const double high = white - low - damping * band;
        band += f * high;
        mix_[first + i] += burst.amplitude * envelope(t, burst.length, burst.attack, burst.decay) * band;
    }
}

PcmSound SignalBuffer::toPcm(double peak) const {
    double loudest = 0.0;
    for (const double value : mix_) {
        loudest = std::max(loudest, std::abs(value));
    }
    // Voices may add up to any level, since only their proportions survive this scaling. The test
    // for zero keeps a silent mix from dividing by zero.
    const double gain = loudest > 0.0 ? peak / loudest : 0.0;
    const auto fadeSamples = static_cast<std::size_t>(kEndFadeSeconds * sampleRate_);

    PcmSound sound;
    sound.sampleRate = sampleRate_;
    sound.channels = 1;
    sound.samples.reserve(mix_.size());
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        double value = mix_[i] * gain;
        // Counts down to 0 at the last sample, which therefore becomes exactly silent. At 44100 Hz
        // the fade covers 264 samples. The peak was measured before the fade, so a loudest sample
        // inside it ends up lower.
        const std::size_t fromEnd = mix_.size() - 1 - i;
        if (fromEnd < fadeSamples) {
            value *= static_cast<double>(fromEnd) / static_cast<double>(fadeSamples);
        }
        // Scaling by 32767 on both sides keeps the result symmetric and inside 16 bits: 0.6
        // becomes 19660 and -1.0 becomes -32767.
        sound.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0)));
    }
    return sound;
}

}  // namespace soundgen
