#pragma once
// The colours the current classes are drawn in once the view is more than
// its first picture: a class whose own colour the background would swallow
// (the same colour, or one a single step of one primary away) takes a spare
// colour instead, so no wire looks broken where its current is middling.
#include <array>
#include <span>

#include "wireview/current_classes.h"

namespace kelvane {

using ClassColours = std::array<int, kTopCurrentClass + 1>;

// The least distance, in the palette's RGB, at which two colours are told
// apart at a glance: the palette's colours that differ in more than one
// primary, or by more than one step of it, are all at least this far apart.
inline constexpr double kVisibleColourDistance = 120;

// The distance of two palette colours (0 to 15) in RGB.
double colourDistance(int a, int b);

// Each class's colour against `background`: its own where that stands out
// from the background; else the spare colour (no class's, nor the colour of
// segments without a current) farthest from the background, the other
// classes' colours and `alsoDrawn` (the axes, the overlay, the highlight).
ClassColours visibleClassColours(int background, std::span<const int> alsoDrawn = {});

}  // namespace kelvane
