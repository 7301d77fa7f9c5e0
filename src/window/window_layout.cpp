#include "window/window_layout.h"

#include <algorithm>

namespace kelvane {

namespace {

// What a window manager's title bar and borders take beside the usable area
// a desktop reports, so a window started that large is not pushed off it.
constexpr int kFrameAllowance = 40;

// The largest size of `width` x `height` proportions within the area.
PictureRect fitted(int areaWidth, int areaHeight, int width, int height) {
    const long long across = static_cast<long long>(areaWidth) * height;
    const long long down = static_cast<long long>(areaHeight) * width;
    if (across <= down) return {0, 0, areaWidth, static_cast<int>(across / width)};
    return {0, 0, static_cast<int>(down / height), areaHeight};
}

}  // namespace

PictureRect pictureRect(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    const int scale = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    PictureRect place{0, 0, pictureWidth * scale, pictureHeight * scale};
    if (scale < 2) place = fitted(windowWidth, windowHeight, pictureWidth, pictureHeight);
    place.x = (windowWidth - place.width) / 2;
    place.y = (windowHeight - place.height) / 2;
    return place;
}

WindowSize startSize(int usableWidth, int usableHeight) {
    if (usableWidth >= 2 * kLargestScreenWidth && usableHeight >= 2 * kLargestScreenHeight)
        return {2 * kLargestScreenWidth, 2 * kLargestScreenHeight};
    const PictureRect room = fitted(std::max(usableWidth, 1), std::max(usableHeight - kFrameAllowance, 1),
                                    kLargestScreenWidth, kLargestScreenHeight);
    if (room.width <= kLargestScreenWidth) return {kLargestScreenWidth, kLargestScreenHeight};
    return {room.width, room.height};
}

}  // namespace kelvane
