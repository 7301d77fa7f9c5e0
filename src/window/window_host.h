#pragma once
// Shows the console in a desktop window with SDL2 and reads its keys as PC
// key texts. The picture is scaled (window_layout.h) and centred; it is drawn
// again only when the console changed or the window needs it, and key waits
// sleep in SDL until an event or the time is up, so an idle viewer costs next
// to nothing. Closing the window, or its destruction by another X client,
// ends the run (DisplayClosed). On a screen that takes the pointer
// (Console::pointerNavigation) the wheel and left-button drags give keys too.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/console_host.h"
#include "window/window_keys.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace kelvane {

class WindowHost : public ConsoleHost {
public:
    // Opens the window titled `title`; throws DisplayUnavailable when there
    // is no display to open it on.
    explicit WindowHost(const std::string& title);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void present(const Console& console) override;
    std::optional<std::string> nextKey(std::chrono::milliseconds wait) override;
    void handleEvents() override;
    void setWakeDescriptor(int descriptor) override { wakeDescriptor_ = descriptor; }

    // What the window shows now, read back from the renderer as 0xRRGGBB per
    // pixel, with its size.
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
    };
    Picture readBack();

private:
    void handle(const SDL_Event& event);
    void handlePointer(const SDL_Event& event);
    void ensureTexture(int width, int height);
    void renderPicture();  // the last picture, placed in the window, not yet presented

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::deque<std::string> keys_;
    bool redrawAll_ = true;  // the window was exposed or resized
    bool pointerNavigation_ = false;  // the shown screen takes wheel and drags
    bool dragging_ = false;           // the left button went down on such a screen
    DragKeys drag_;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    int wakeDescriptor_ = -1;  // a key wait also ends when this can be read
};

}  // namespace kelvane
