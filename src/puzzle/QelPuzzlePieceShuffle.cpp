// Seeds for the piece shuffle.
#include "src/puzzle/QelPuzzlePieceShuffle.h"

#include <exception>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

// Holds one optional seed shared by the whole program; drawSeed answers with it while it is set,
// otherwise with a fresh draw, so setting it reaches later calls only.
std::optional<std::uint32_t> seedOverride;

}  // namespace

void QelPuzzlePieceShuffle::setSeedOverride(std::optional<std::uint32_t> seed) {
    seedOverride = seed;
}

std::optional<std::uint32_t> QelPuzzlePieceShuffle::getSeedOverride() {
    return seedOverride;
}

std::uint32_t QelPuzzlePieceShuffle::drawSeed() {
    // Tests whether a seed is set, not its number, so an override of 0 counts.
    if (seedOverride) {
        return *seedOverride;
    }
    try {
        std::random_device device("/dev/urandom");
        return device();
    } catch (const std::exception& problem) {
        engine::Log::format("QelPuzzlePieceShuffle: no random device (%s); the shared generator seeds the shuffle",
                            problem.what());
        return static_cast<std::uint32_t>(engine::Random::randomInt(1, std::numeric_limits<int>::max()));
    }
}
