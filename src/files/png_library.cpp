#include <dlfcn.h>
#include <png.h>

#define KELVANE_PNG_TABLE
#include "files/png_library.h"

namespace kelvane {

namespace {

constexpr const char* kLibrary = "libpng16.so.16";

struct OpenedLibrary {
    PngLibrary table;
    std::string failure;  // empty when every function was found
};

template <typename Pointer>
bool lookUp(void* library, Pointer& pointer, const char* name, std::string& failure) {
    pointer = reinterpret_cast<Pointer>(::dlsym(library, name));
    if (pointer == nullptr && failure.empty()) failure = std::string(kLibrary) + " has no " + name;
    return pointer != nullptr;
}

OpenedLibrary open() {
    // zlib comes with it: it is a library libpng needs.
    OpenedLibrary opened;
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        opened.failure = ::dlerror();
        return opened;
    }
#define KELVANE_PNG_LOOKUP(name) lookUp(library, opened.table.name, "png_" #name, opened.failure);
    KELVANE_PNG_FUNCTIONS(KELVANE_PNG_LOOKUP)
#undef KELVANE_PNG_LOOKUP
    return opened;  // the library stays open for the rest of the run
}

const OpenedLibrary& opened() {
    static const OpenedLibrary library = open();
    return library;
}

}  // namespace

bool openPngLibrary(std::string& why) {
    if (opened().failure.empty()) return true;
    why = opened().failure;
    return false;
}

const PngLibrary& png() { return opened().table; }

}  // namespace kelvane
