#pragma once
// libpng is opened only when a picture is written as PNG: linked in, it and
// zlib would be loaded on every run, some 0.2 ms that a report, or a file
// read for its figures, would pay for nothing. Include after <png.h>; each
// libpng call the program makes goes through the table below.
#include <png.h>

#include <string>

namespace kelvane {

struct PngLibrary {
#define KELVANE_PNG_FUNCTIONS(X)                                                                             \
    X(create_info_struct) X(create_write_struct) X(destroy_write_struct) X(get_error_ptr) X(get_io_ptr)       \
    X(longjmp) X(set_IHDR) X(set_PLTE) X(set_compression_level) X(set_compression_mem_level)                  \
    X(set_compression_strategy) X(set_filter) X(set_longjmp_fn) X(set_write_fn) X(write_end) X(write_info)    \
    X(write_row)
#define KELVANE_PNG_POINTER(name) decltype(&::png_##name) name = nullptr;
    KELVANE_PNG_FUNCTIONS(KELVANE_PNG_POINTER)
#undef KELVANE_PNG_POINTER
};

// Opens the library on first use: false, with why it cannot be opened in
// `why`, where it cannot. The table below is there once this is true.
bool openPngLibrary(std::string& why);
const PngLibrary& png();

}  // namespace kelvane

// The program calls libpng by its usual names (the table's own file names
// its members instead); png_jmpbuf reaches set_longjmp_fn so.
#ifndef KELVANE_PNG_TABLE
#define png_create_info_struct ::kelvane::png().create_info_struct
#define png_create_write_struct ::kelvane::png().create_write_struct
#define png_destroy_write_struct ::kelvane::png().destroy_write_struct
#define png_get_error_ptr ::kelvane::png().get_error_ptr
#define png_get_io_ptr ::kelvane::png().get_io_ptr
#define png_longjmp ::kelvane::png().longjmp
#define png_set_IHDR ::kelvane::png().set_IHDR
#define png_set_PLTE ::kelvane::png().set_PLTE
#define png_set_compression_level ::kelvane::png().set_compression_level
#define png_set_compression_mem_level ::kelvane::png().set_compression_mem_level
#define png_set_compression_strategy ::kelvane::png().set_compression_strategy
#define png_set_filter ::kelvane::png().set_filter
#define png_set_longjmp_fn ::kelvane::png().set_longjmp_fn
#define png_set_write_fn ::kelvane::png().set_write_fn
#define png_write_end ::kelvane::png().write_end
#define png_write_info ::kelvane::png().write_info
#define png_write_row ::kelvane::png().write_row
#endif
