// The SDL2_mixer engine against the dummy audio driver: ids, bad files, pause/resume/stop.
#include "engine/backends/sdl2/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A 0.2 s mono 16-bit PCM tone, enough for the mixer to keep a channel busy.
void writeWav(const fs::path& path) {
    constexpr std::uint32_t rate = 22050;
    // 22050 / 5 = 4410 samples, which last 0.2 s.
    constexpr std::uint32_t samples = rate / 5;
    std::vector<std::int16_t> data(samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A square wave, 25 samples high and 25 low: a period of 50 samples, or 22050 / 50 = 441
        // Hz.
        data[i] = static_cast<std::int16_t>((i / 25) % 2 == 0 ? 8000 : -8000);
    }
    // WAV numbers are stored lowest byte first, so they are written byte by byte and do not depend
    // on the host's order.
    const auto put32 = [](std::ofstream& out, std::uint32_t v) {
        for (int b = 0; b < 4; ++b) out.put(static_cast<char>((v >> (8 * b)) & 0xff));
    };
    const auto put16 = [](std::ofstream& out, std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t bytes = samples * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus 8820
    // bytes of samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk holds 16 bytes: type 1 for PCM, one channel, the sample rate, bytes per
    // second, bytes per sample frame, and bits per sample.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
}

class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qel_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        tone_ = (dir_ / "tone.wav").string();
        writeWav(tone_);
        // This file exists but cannot be decoded, whereas missing.wav is never written. The
        // temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(dir_ / "garbage.wav") << "this is not a sound file at all";
        // These tests provoke errors on purpose, so the echo stays off until TearDown. The log is
        // shared by the process and is cleared so that each test counts from zero.
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override {
        Log::setEchoToStderr(true);
        fs::remove_all(dir_);
    }

    static long logLinesMentioning(const std::string& text) {
        const auto lines = Log::lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    fs::path dir_;
    std::string tone_;
};

TEST_F(SdlMixerAudioEngineTest, PlayReturnsDistinctValidIdsForOverlappingSounds) {
    SdlMixerAudioEngine audio;
    audio.preload(tone_);
    const int first = audio.play(tone_, false, 1.0f);
    const int second = audio.play(tone_, false, 0.5f);
    EXPECT_NE(first, AudioEngine::kInvalidAudioId);
    EXPECT_NE(second, AudioEngine::kInvalidAudioId);
    EXPECT_NE(first, second);
    // Channel -1 asks SDL_mixer for the number of busy channels. The second sound must not have
    // cut off the first, which is still inside its 0.2 s.
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SdlMixerAudioEngineTest, BadFilesAreLoggedOnceAndPlayNothing) {
    for (const std::string name : {"missing.wav", "garbage.wav"}) {
        SCOPED_TRACE(name);
        // A new engine for each file, so that nothing remembered about the first one affects the
        // second.
        SdlMixerAudioEngine audio;
        const std::string path = (dir_ / name).string();
        audio.preload(path);
        EXPECT_EQ(audio.play(path, false, 1.0f), AudioEngine::kInvalidAudioId);
        EXPECT_EQ(audio.play(path, true, 1.0f), AudioEngine::kInvalidAudioId);
        // The preload and the two plays all fail on the same path, yet only one line may mention
        // it.
        EXPECT_EQ(logLinesMentioning(path), 1);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

TEST_F(SdlMixerAudioEngineTest, PauseResumeAndStopReachEveryChannel) {
    SdlMixerAudioEngine audio;
    // Looped, because a 0.2 s tone played once could run out before the checks below.
    ASSERT_NE(audio.play(tone_, true, 1.0f), AudioEngine::kInvalidAudioId);
    ASSERT_NE(audio.play(tone_, true, 1.0f), AudioEngine::kInvalidAudioId);
    // SDL_mixer stamps a paused channel with SDL's tick count, and a stamp of 0 reads as "not
    // paused": in a fresh process the clock must first leave its first millisecond.
    SDL_Delay(2);
    audio.pauseAll();
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio.resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // SDL_mixer counts a paused channel as playing too, so the check for zero paused channels
    // above is needed to show that they resumed.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Resuming after a stop must not bring the stopped sounds back.
    audio.resumeAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerAudioEngineTest, CallsBeforeAnyPlayAndAfterEndAreHarmless) {
    SdlMixerAudioEngine audio;
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAll();
    audio.end();
    // The engine starts again after end(), and a volume above 1 still yields a sound.
    const int id = audio.play(tone_, false, 2.0f);
    EXPECT_NE(id, AudioEngine::kInvalidAudioId);
    audio.end();
    // Ids keep growing across end(), so an id kept from before cannot name a newer sound.
    EXPECT_GT(audio.play(tone_, false, 1.0f), id);
}

TEST_F(SdlMixerAudioEngineTest, NamesGoThroughTheResolver) {
    // The resolver turns the name a caller uses into a file path; only this one name leads to the
    // tone.
    SdlMixerAudioEngine audio([this](const std::string& file) {
        return file == "res/SoundFiles/tone.wav" ? tone_ : std::string();
    });
    EXPECT_NE(audio.play("res/SoundFiles/tone.wav", false, 1.0f), AudioEngine::kInvalidAudioId);
    EXPECT_EQ(audio.play("res/SoundFiles/other.wav", false, 1.0f), AudioEngine::kInvalidAudioId);
    // The log names the file as the caller asked for it, which is the name a maintainer can search
    // for.
    EXPECT_EQ(logLinesMentioning("res/SoundFiles/other.wav"), 1);
}

}  // namespace
}  // namespace engine
