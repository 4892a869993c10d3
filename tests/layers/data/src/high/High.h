// An upper layer's header that builds on the layer below it: the check lets it through.
#pragma once

#include "src/low/Low.h"
