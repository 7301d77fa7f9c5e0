// What the terminal and the window cost per changed screen: the braille cells
// of a graphics screen fitted to an 80x24 terminal, its sixel image, its kitty graphics command, and the
// window's picture (on SDL's dummy driver: the pixel conversion and the
// software renderer's scaling).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "bench_screens.h"
#include "terminal/image_layout.h"
#include "terminal/image_update.h"
#include "terminal/terminal_images.h"
#include "terminal/screen_fit.h"
#if KELVANE_WINDOW
#include "window/window_host.h"
#endif

namespace {

using namespace kelvane;
using bench::PolarGridOnConsole;

void BM_PolarGridBrailleCells(benchmark::State& state) {
    const PolarGridOnConsole grid;
    for (auto _ : state) benchmark::DoNotOptimize(fitScreen(grid.console, 80, 24));
}
BENCHMARK(BM_PolarGridBrailleCells)->Unit(benchmark::kMicrosecond);

void BM_PolarGridSixelImage(benchmark::State& state) {
    const PolarGridOnConsole grid;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string image = sixelImage(grid.console);
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PolarGridSixelImage)->Unit(benchmark::kMicrosecond);

void BM_PolarGridKittyImage(benchmark::State& state) {
    const PolarGridOnConsole grid;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string image = kittyImage(grid.console);
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PolarGridKittyImage)->Unit(benchmark::kMicrosecond);

// What the terminal host does for a key that moves a cursor line on the
// grid, on a 120x40 terminal of 8x16 cells (the screen's pixels one to one):
// the image to show, the whole image's bytes, and the update from the one
// shown. `bytes` is the update's size.
void imageUpdateStep(benchmark::State& state, TerminalGraphics graphics) {
    PolarGridOnConsole grid;
    const ImagePlacement placement = *placeImage(640, 480, 960, 640, 120, 40);
    ShownImage shown = imageToShow(grid.console, graphics, placement, 120, 40);
    int x = 100;
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.console.drawLine(x, 30, x, 450, 0);
        x = x == 100 ? 108 : 100;
        grid.console.drawLine(x, 30, x, 450, 14);
        state.ResumeTiming();
        ShownImage next = imageToShow(grid.console, graphics, placement, 120, 40);
        const std::string whole = wholeImage(grid.console, next, 16);
        const auto update = imageUpdate(shown, next, {8, 16}, 16, whole.size() / 2);
        bytes = update ? update->size() : whole.size();
        shown = std::move(next);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_PolarGridSixelUpdate(benchmark::State& state) { imageUpdateStep(state, TerminalGraphics::Sixel); }
BENCHMARK(BM_PolarGridSixelUpdate)->Unit(benchmark::kMicrosecond);

void BM_PolarGridKittyUpdate(benchmark::State& state) { imageUpdateStep(state, TerminalGraphics::Kitty); }
BENCHMARK(BM_PolarGridKittyUpdate)->Unit(benchmark::kMicrosecond);

#if KELVANE_WINDOW
// Every iteration changes one pixel, so every present draws the picture anew.
void BM_PolarGridWindowPresent(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    PolarGridOnConsole grid;
    WindowHost window("kelvane bench");
    int colour = 0;
    for (auto _ : state) {
        grid.console.setPixel(0, 0, colour = (colour + 1) % 16);
        window.present(grid.console);
    }
}
BENCHMARK(BM_PolarGridWindowPresent)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
