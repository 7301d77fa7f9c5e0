#pragma once
// Memory the system hands over zeroed (calloc), whose elements are left as
// they stand when a vector grows into it rather than written with zeros:
// pages nobody writes to are never touched, so the system never has to
// supply them. A run that prints a report draws nothing on its screen.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace kelvane {

template <typename T>
struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(std::size_t n) {
        void* memory = std::calloc(n, sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) { std::free(memory); }

    // Grown into without a value: the element keeps what the memory holds
    // (zero, from calloc, until it is written).
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    bool operator==(const ZeroedAllocator&) const = default;
};

}  // namespace kelvane
