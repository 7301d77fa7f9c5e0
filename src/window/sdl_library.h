#pragma once
// SDL is opened only when a window is asked for: linked in, it and the fifty
// libraries it needs (sound servers, Wayland, X) would be loaded on every run,
// a few milliseconds that a script making one picture, or reading one file,
// would pay for nothing. Include after <SDL.h>; each SDL call the window makes
// goes through the table below.
#include <SDL.h>

// From SDL_syswm.h, which brings all of Xlib's names with it.
struct SDL_SysWMinfo;
extern "C" DECLSPEC SDL_bool SDLCALL SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info);

namespace kelvane {

struct SdlLibrary {
#define KELVANE_SDL_FUNCTIONS(X)                                                                              \
    X(CreateRenderer) X(CreateTexture) X(CreateWindow) X(DestroyRenderer) X(DestroyTexture) X(DestroyWindow) \
    X(EventState) X(GetCurrentVideoDriver) X(GetDisplayUsableBounds) X(GetError) X(GetRendererOutputSize)     \
    X(GetWindowWMInfo) X(InitSubSystem)                                                                      \
    X(LockTexture) X(PeepEvents) X(PumpEvents) X(Quit) X(QuitSubSystem) X(RenderClear) X(RenderCopy)         \
    X(RenderPresent)                                                                                         \
    X(RenderReadPixels) X(SetHint) X(SetRenderDrawColor) X(StartTextInput) X(StopTextInput)                \
    X(UnlockTexture) X(WaitEventTimeout)
#define KELVANE_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    KELVANE_SDL_FUNCTIONS(KELVANE_SDL_POINTER)
#undef KELVANE_SDL_POINTER
};

// The library, opened on first use; throws DisplayLibraryMissing when SDL
// is not installed or too old.
const SdlLibrary& sdl();

}  // namespace kelvane

// The window's code calls SDL by its usual names.
#define SDL_CreateRenderer ::kelvane::sdl().CreateRenderer
#define SDL_CreateTexture ::kelvane::sdl().CreateTexture
#define SDL_CreateWindow ::kelvane::sdl().CreateWindow
#define SDL_DestroyRenderer ::kelvane::sdl().DestroyRenderer
#define SDL_DestroyTexture ::kelvane::sdl().DestroyTexture
#define SDL_DestroyWindow ::kelvane::sdl().DestroyWindow
#define SDL_EventState ::kelvane::sdl().EventState
#define SDL_GetWindowWMInfo ::kelvane::sdl().GetWindowWMInfo
#define SDL_GetCurrentVideoDriver ::kelvane::sdl().GetCurrentVideoDriver
#define SDL_GetDisplayUsableBounds ::kelvane::sdl().GetDisplayUsableBounds
#define SDL_GetError ::kelvane::sdl().GetError
#define SDL_GetRendererOutputSize ::kelvane::sdl().GetRendererOutputSize
#define SDL_InitSubSystem ::kelvane::sdl().InitSubSystem
#define SDL_PeepEvents ::kelvane::sdl().PeepEvents
#define SDL_PumpEvents ::kelvane::sdl().PumpEvents
#define SDL_LockTexture ::kelvane::sdl().LockTexture
#define SDL_Quit ::kelvane::sdl().Quit
#define SDL_QuitSubSystem ::kelvane::sdl().QuitSubSystem
#define SDL_RenderClear ::kelvane::sdl().RenderClear
#define SDL_RenderCopy ::kelvane::sdl().RenderCopy
#define SDL_RenderPresent ::kelvane::sdl().RenderPresent
#define SDL_RenderReadPixels ::kelvane::sdl().RenderReadPixels
#define SDL_SetHint ::kelvane::sdl().SetHint
#define SDL_SetRenderDrawColor ::kelvane::sdl().SetRenderDrawColor
#define SDL_StartTextInput ::kelvane::sdl().StartTextInput
#define SDL_StopTextInput ::kelvane::sdl().StopTextInput
#define SDL_UnlockTexture ::kelvane::sdl().UnlockTexture
#define SDL_WaitEventTimeout ::kelvane::sdl().WaitEventTimeout
