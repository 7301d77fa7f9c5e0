/*
 * Loads SDL2 at run time and fills an SdlLibrary table, one pointer per KELVANE_SDL_FUNCTIONS
 * name, looked up as "SDL_" plus that name. sdl() builds the table once, through a function-local
 * static; if open() throws, the next call tries again.
 */
#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "frontend/display_status.h"
#include "window/sdl_library.h"

namespace kelvane {

namespace {

SdlLibrary open() {
    void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw DisplayLibraryMissing(std::string("cannot open the window: SDL2 is not installed (") + ::dlerror() + ")");
    SdlLibrary table;
    bool complete = true;
#define KELVANE_SDL_LOOKUP(name)                                                               \
    table.name = reinterpret_cast<decltype(table.name)>(::dlsym(library, "SDL_" #name)); \
    complete = complete && table.name != nullptr;
    // Every name is looked up, and any one missing marks the table incomplete.
    KELVANE_SDL_FUNCTIONS(KELVANE_SDL_LOOKUP)
#undef KELVANE_SDL_LOOKUP
    if (!complete) throw DisplayLibraryMissing("cannot open the window: the installed SDL2 is too old");
    return table;  // the library stays open for the rest of the run
}

}  // namespace

const SdlLibrary& sdl() {
    static const SdlLibrary table = open();
    return table;
}

}  // namespace kelvane
