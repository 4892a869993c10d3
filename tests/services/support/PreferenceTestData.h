// Values the preference tests write, shared by the tests and the writer process they kill.
#pragma once

#include "engine/services/PreferenceStore.h"

#include <map>
#include <string>
#include <string_view>

namespace qeltest {

using PreferenceEntries = std::map<std::string, engine::PreferenceStore::Value, std::less<>>;

constexpr std::string_view kGenerationKey = "generation";
constexpr std::string_view kOddOnlyKey = "present in odd generations only";

// The whole store after generation `generation` was flushed (generation 0: nothing flushed yet). Every
// value depends on the generation, so a mix of two generations cannot pass for either.
inline PreferenceEntries generationEntries(int generation) {
    PreferenceEntries entries;
    if (generation == 0) {
        return entries;
    }
    entries.emplace(kGenerationKey, generation);
    for (int i = 0; i < 60; ++i) {
        const std::string key = "entry " + std::to_string(i) + " / \"q\" \xC3\xBC";
        switch (i % 5) {
            case 0: entries.emplace(key, (generation + i) % 2 == 0); break;
            case 1: entries.emplace(key, generation * 1000 + i); break;
            case 2: entries.emplace(key, static_cast<float>(generation) + static_cast<float>(i) / 4.0f); break;
            case 3: entries.emplace(key, generation * 1.5 + i); break;
            default: entries.emplace(key, "generation " + std::to_string(generation) + " entry " + std::to_string(i));
        }
    }
    if (generation % 2 == 1) {
        entries.emplace(kOddOnlyKey, std::string("odd ") + std::to_string(generation));
    }
    return entries;
}

}  // namespace qeltest
