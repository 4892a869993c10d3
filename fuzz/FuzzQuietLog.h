// Keeps the engine log off stderr while fuzzing: bad input is logged on nearly every run.
#pragma once

#include "engine/base/Log.h"

inline void quietFuzzLog() {
    static const bool quiet = [] {
        engine::Log::setEchoToStderr(false);
        return true;
    }();
    static_cast<void>(quiet);
}
