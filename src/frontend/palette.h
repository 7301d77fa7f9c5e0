#pragma once
// The front ends' colours are the console's palette.
#include "console/palette.h"
