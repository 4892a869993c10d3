// The sound effects the game plays: each is on disk as a 44.1 kHz 16-bit PCM WAV, short, starts and
// ends in silence, is neither clipped nor near-silent, and no two sound alike.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/assets/AssetTestSupport.h"
#include "tests/support/QelPuzzleTestCaseName.h"
#include "tools/soundgen/SoundEffects.h"

namespace {

struct ExpectedSound {
    const char* name;
    double maxSeconds;
};

// The effects in the game's preload order. Clicks answer a tap and must be over before the next.
constexpr double kClick = 0.15;
constexpr double kEffect = 1.0;
constexpr ExpectedSound kSounds[] = {
    {"Block_Drop", kClick},           {"Block_Hint", kEffect},       {"Block_Pickup", kClick},
    {"Block_PuzzleOpens", kEffect},   {"Block_PuzzleComplete", kEffect}, {"CF_SideBar_Open", kEffect},
    {"CF_SideBar_Close", kEffect},    {"CF_GenericClick", kClick},
};

void PrintTo(const ExpectedSound& sound, std::ostream* out) { *out << sound.name; }

constexpr int kFullScale = 32767;

struct LoadedWav {
    int rate = 0;
    int channels = 0;
    SDL_AudioFormat format = 0;
    // The first channel only: enough for loudness and edges.
    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
};

std::string soundPath(const char* name) { return assettest::assetPath(std::string("res/SoundFiles/") + name + ".wav"); }

// Decoded by SDL, the decoder the desktop build plays them with; nullopt with the reason logged
// to the test output when SDL refuses the file.
std::optional<LoadedWav> loadWav(const std::string& path) {
    SDL_AudioSpec audio{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &audio, &buffer, &length) == nullptr) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return std::nullopt;
    }
    LoadedWav wav;
    wav.rate = audio.freq;
    wav.channels = audio.channels;
    wav.format = audio.format;
    if (audio.format == AUDIO_S16LSB && audio.channels > 0) {
        const std::size_t frames = length / (2u * audio.channels);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const std::size_t at = frame * 2u * audio.channels;
            wav.samples.push_back(static_cast<std::int16_t>(buffer[at] | (buffer[at + 1] << 8)));
        }
    }
    SDL_FreeWAV(buffer);
    return wav;
}

int peakOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

TEST(SoundGenerator, MakesExactlyTheGameSoundsInPreloadOrder) {
    const auto effects = soundgen::soundEffects();
    ASSERT_EQ(effects.size(), std::size(kSounds));
    for (std::size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i].name, kSounds[i].name) << "position " << i;
    }
}

// Set-up regenerates the files on every machine; they must come out the same everywhere.
TEST(SoundGenerator, RendersTheSameSamplesEveryTime) {
    for (const soundgen::SoundEffect& effect : soundgen::soundEffects()) {
        EXPECT_EQ(effect.render().toWav(), effect.render().toWav()) << effect.name;
    }
}

class SoundFile : public testing::TestWithParam<ExpectedSound> {};

TEST_P(SoundFile, IsAShortCleanPcmWav) {
    const ExpectedSound expected = GetParam();
    const std::string path = soundPath(expected.name);
    const auto wav = loadWav(path);
    ASSERT_TRUE(wav.has_value()) << "missing or unreadable: " << path;
    EXPECT_EQ(wav->rate, 44100) << expected.name;
    EXPECT_EQ(wav->format, AUDIO_S16LSB) << expected.name;
    EXPECT_TRUE(wav->channels == 1 || wav->channels == 2) << expected.name << ": " << wav->channels << " channels";
    ASSERT_FALSE(wav->samples.empty()) << expected.name;

    EXPECT_GT(wav->seconds(), 0.02) << expected.name;
    EXPECT_LT(wav->seconds(), expected.maxSeconds) << expected.name;

    const int peak = peakOf(wav->samples, 0, wav->samples.size());
    EXPECT_LT(peak, kFullScale) << expected.name << " clips";
    EXPECT_GT(peak, kFullScale / 10) << expected.name << " is nearly silent";

    // Starting or stopping away from zero is heard as a click.
    EXPECT_LE(std::abs(wav->samples.front()), kFullScale / 100) << expected.name;
    EXPECT_LE(std::abs(wav->samples.back()), kFullScale / 100) << expected.name;
    // And it should have died away on its own rather than been cut while still loud.
    const std::size_t lastTenMs = static_cast<std::size_t>(wav->rate / 100);
    const std::size_t size = wav->samples.size();
    EXPECT_LE(peakOf(wav->samples, size - std::min(size, lastTenMs), size), peak / 20) << expected.name;
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundFile, testing::ValuesIn(kSounds),
                         QelPuzzleTestCaseName());

// Zero-lag correlation of the overlapping part, normalised: 1 for the same waveform.
double similarity(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(a[i]) * b[i];
        aa += static_cast<double>(a[i]) * a[i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? std::abs(ab) / std::sqrt(aa * bb) : 0.0;
}

TEST(SoundFiles, NoTwoSoundAlike) {
    std::vector<LoadedWav> sounds;
    for (const ExpectedSound& expected : kSounds) {
        const auto wav = loadWav(soundPath(expected.name));
        ASSERT_TRUE(wav.has_value()) << "missing or unreadable: " << soundPath(expected.name);
        sounds.push_back(*wav);
    }
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        for (std::size_t j = i + 1; j < sounds.size(); ++j) {
            EXPECT_LT(similarity(sounds[i].samples, sounds[j].samples), 0.8) << kSounds[i].name << " / " << kSounds[j].name;
        }
    }
}

}  // namespace
