// A header that drives the engine's test driver and headless backend: refused in what ships, let
// through in the test tooling.
#pragma once

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/driver/ScriptRunner.h"
