#include "window/window_layout.h"

#include <algorithm>

namespace kelvane {

PictureRect pictureRect(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    const int scale = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    int width = pictureWidth * scale;
    int height = pictureHeight * scale;
    if (scale == 0) {
        // Smaller than the picture: shrink it, whole pixels, proportions kept.
        if (static_cast<long long>(windowWidth) * pictureHeight <= static_cast<long long>(windowHeight) * pictureWidth) {
            width = windowWidth;
            height = static_cast<int>(static_cast<long long>(windowWidth) * pictureHeight / pictureWidth);
        } else {
            height = windowHeight;
            width = static_cast<int>(static_cast<long long>(windowHeight) * pictureWidth / pictureHeight);
        }
    }
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

int startScale(int usableWidth, int usableHeight) {
    return usableWidth >= 2 * kLargestScreenWidth && usableHeight >= 2 * kLargestScreenHeight ? 2 : 1;
}

}  // namespace kelvane
