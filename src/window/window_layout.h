#pragma once
// Where the console's picture stands in the window: scaled by the largest
// whole factor that fits (never below 1 while it fits at 1), centred, the rest
// left black. Pure: no window is needed.
namespace kelvane {

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PictureRect&) const = default;
};

// The picture of `pictureWidth` x `pictureHeight` pixels in a window (or
// drawable) of `windowWidth` x `windowHeight`. A window smaller than the
// picture gets it shrunk to fit, keeping its proportions.
PictureRect pictureRect(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// The whole factor a new window starts at: 2, or 1 when twice the largest
// screen (640 x 480) does not fit the desktop's usable area.
int startScale(int usableWidth, int usableHeight);

inline constexpr int kLargestScreenWidth = 640;
inline constexpr int kLargestScreenHeight = 480;

}  // namespace kelvane
