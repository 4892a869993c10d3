// Recipes of the sound effects. Pitches are chosen from one major chord (C/E/G and the E major
// chord for the hint) so that effects overlapping in play never clash.
#include "tools/soundgen/SoundEffects.h"

#include <array>

#include "tools/soundgen/SignalBuffer.h"

namespace soundgen {
namespace {

constexpr int kRate = 44100;

// A soft, slightly hollow timbre for the notes of the stage sounds.
const std::vector<Partial> kMellow{{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.1}};
// Inharmonic overtones of a small bell, for the hint's sparkle.
const std::vector<Partial> kBell{{1.0, 1.0}, {2.76, 0.3}, {5.4, 0.1}};

// A piece leaves the tray: a short upward blip.
PcmSound blockPickup() {
    SignalBuffer buffer(0.13, kRate);
    buffer.addTone({.start = 0.0, .length = 0.13, .startHz = 520.0, .endHz = 880.0, .amplitude = 1.0,
                    .attack = 0.004, .decay = 0.026, .partials = {{1.0, 1.0}, {2.0, 0.2}}});
    return buffer.toPcm(0.6);
}

// A piece lands: a low wooden knock with a little grit on the attack.
PcmSound blockDrop() {
    SignalBuffer buffer(0.14, kRate);
    buffer.addTone({.start = 0.0, .length = 0.14, .startHz = 260.0, .endHz = 120.0, .amplitude = 1.0,
                    .attack = 0.002, .decay = 0.03, .partials = {{1.0, 1.0}, {1.5, 0.15}}});
    buffer.addNoise({.start = 0.0, .length = 0.05, .startHz = 1400.0, .endHz = 700.0, .q = 0.8,
                     .amplitude = 0.5, .attack = 0.001, .decay = 0.01, .seed = 7});
    return buffer.toPcm(0.7);
}

// A hint appears: three rising bell notes.
PcmSound blockHint() {
    SignalBuffer buffer(0.7, kRate);
    constexpr std::array kNotes{1318.5, 1661.2, 1975.5};  // E6, G#6, B6
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const double start = 0.09 * static_cast<double>(i);
        buffer.addTone({.start = start, .length = 0.7 - start, .startHz = kNotes[i], .endHz = kNotes[i],
                        .amplitude = 1.0, .attack = 0.003, .decay = 0.14, .partials = kBell});
    }
    return buffer.toPcm(0.55);
}

// A stage is built: an airy swell under a rising fifth.
PcmSound blockPuzzleOpens() {
    SignalBuffer buffer(0.6, kRate);
    buffer.addNoise({.start = 0.0, .length = 0.35, .startHz = 400.0, .endHz = 2200.0, .q = 2.0,
                     .amplitude = 0.6, .attack = 0.15, .decay = 0.08, .seed = 11});
    buffer.addTone({.start = 0.05, .length = 0.55, .startHz = 392.0, .endHz = 392.0, .amplitude = 0.8,
                    .attack = 0.01, .decay = 0.1, .partials = kMellow});  // G4
    buffer.addTone({.start = 0.18, .length = 0.42, .startHz = 587.33, .endHz = 587.33, .amplitude = 0.8,
                    .attack = 0.01, .decay = 0.1, .partials = kMellow});  // D5
    return buffer.toPcm(0.6);
}

// The shape is covered: a quick C major arpeggio landing on a ringing chord.
PcmSound blockPuzzleComplete() {
    SignalBuffer buffer(0.95, kRate);
    constexpr std::array kArpeggio{523.25, 659.26, 783.99};  // C5, E5, G5
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        const double start = 0.1 * static_cast<double>(i);
        buffer.addTone({.start = start, .length = 0.3, .startHz = kArpeggio[i], .endHz = kArpeggio[i],
                        .amplitude = 0.8, .attack = 0.005, .decay = 0.12, .partials = kMellow});
    }
    constexpr std::array kChord{659.26, 783.99, 1046.5};  // E5, G5, C6
    for (const double hz : kChord) {
        buffer.addTone({.start = 0.3, .length = 0.65, .startHz = hz, .endHz = hz, .amplitude = 0.6,
                        .attack = 0.008, .decay = 0.18, .partials = kMellow});
    }
    return buffer.toPcm(0.7);
}

// Almost every button: a crisp, short tick.
PcmSound genericClick() {
    SignalBuffer buffer(0.06, kRate);
    buffer.addTone({.start = 0.0, .length = 0.06, .startHz = 1500.0, .endHz = 1200.0, .amplitude = 1.0,
                    .attack = 0.001, .decay = 0.006, .partials = {{1.0, 1.0}, {2.0, 0.3}}});
    buffer.addNoise({.start = 0.0, .length = 0.02, .startHz = 3500.0, .endHz = 3500.0, .q = 1.0,
                     .amplitude = 0.3, .attack = 0.0005, .decay = 0.003, .seed = 3});
    return buffer.toPcm(0.6);
}

// The side menu: a swish that rises when it opens and falls when it closes.
PcmSound swish(double seconds, double fromHz, double toHz, std::uint32_t seed) {
    SignalBuffer buffer(seconds, kRate);
    buffer.addNoise({.start = 0.0, .length = seconds, .startHz = fromHz, .endHz = toHz, .q = 3.0,
                     .amplitude = 1.0, .attack = 0.4 * seconds, .decay = 0.12 * seconds, .seed = seed});
    return buffer.toPcm(0.5);
}

PcmSound sideBarOpen() { return swish(0.3, 500.0, 3000.0, 21); }

PcmSound sideBarClose() { return swish(0.26, 3000.0, 500.0, 22); }

constexpr std::array kEffects{
    SoundEffect{"Block_Drop", blockDrop},
    SoundEffect{"Block_Hint", blockHint},
    SoundEffect{"Block_Pickup", blockPickup},
    SoundEffect{"Block_PuzzleOpens", blockPuzzleOpens},
    SoundEffect{"Block_PuzzleComplete", blockPuzzleComplete},
    SoundEffect{"CF_SideBar_Open", sideBarOpen},
    SoundEffect{"CF_SideBar_Close", sideBarClose},
    SoundEffect{"CF_GenericClick", genericClick},
};

}  // namespace

std::span<const SoundEffect> soundEffects() { return kEffects; }

std::string soundFileName(const SoundEffect& effect) { return std::string(effect.name) + ".wav"; }

}  // namespace soundgen
