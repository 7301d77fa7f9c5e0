#pragma once
// Where the console's picture stands in the window: scaled by the largest
// whole factor when that is 2 or more (every console pixel then a square of
// window pixels), else by the largest factor that fits, fractional, so a
// window between one and two times the picture (a laptop screen) is filled;
// centred, the rest left black. Pure: no window is needed.
namespace kelvane {

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PictureRect&) const = default;
};

// The picture of `pictureWidth` x `pictureHeight` pixels in a window (or
// drawable) of `windowWidth` x `windowHeight`, proportions kept.
PictureRect pictureRect(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size a new window starts at on a desktop whose usable area is
// `usableWidth` x `usableHeight`: twice the largest screen (640 x 480) when
// that fits, else as large as fits with room for the window's frame, never
// below the largest screen itself.
WindowSize startSize(int usableWidth, int usableHeight);

inline constexpr int kLargestScreenWidth = 640;
inline constexpr int kLargestScreenHeight = 480;

}  // namespace kelvane
