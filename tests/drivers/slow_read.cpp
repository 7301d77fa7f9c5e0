// Loaded into the program with LD_PRELOAD by the tests: every read of a
// regular file longer than 100 kB waits KELVANE_TEST_READ_DELAY_MS first, so
// that a small file reads as slowly as a large one from a slow disk.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

void waitIfLargeFile(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 100000) return;
    const char* delay = std::getenv("KELVANE_TEST_READ_DELAY_MS");
    ::usleep(static_cast<useconds_t>((delay ? std::atoi(delay) : 200) * 1000));
}

}  // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(::dlsym(RTLD_NEXT, "read"));
    waitIfLargeFile(descriptor);
    return real(descriptor, buffer, count);
}

extern "C" ssize_t pread(int descriptor, void* buffer, size_t count, off_t offset) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(::dlsym(RTLD_NEXT, "pread"));
    waitIfLargeFile(descriptor);
    return real(descriptor, buffer, count, offset);
}
