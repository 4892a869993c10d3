// A lower layer's header that reaches up to a layer above it: the check must refuse it.
#pragma once

#include "src/high/High.h"
