#pragma once
// The canvas's two selection interfaces. They are declared with the core, which the power and
// tool systems build on; the canvas includes them from here.
#include "core/SelectionTargets.h"
