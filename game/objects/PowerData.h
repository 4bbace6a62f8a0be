#pragma once
// The power record every placeable object keeps. It is declared with the core, since the
// event bus carries it; objects include it from here.
#include "core/PowerData.h"
