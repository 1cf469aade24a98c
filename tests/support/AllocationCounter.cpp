#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// ThreadSanitizer intercepts malloc and new itself and cannot run under replacements of them: in
// that build nothing is replaced and the counter steps aside (AllocationCounter::isCounting).
#if defined(TARROWIND_THREAD_SANITIZER)

namespace AllocationCounter
{
void begin() {}
std::size_t end() { return 0; }
} // namespace AllocationCounter

#else

namespace
{
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* allocate (std::size_t size)
{
    // In builds without AddressSanitizer malloc itself is counted below; count here only where
    // the sanitizer owns malloc.
#if defined(TARROWIND_ADDRESS_SANITIZER)
    if (counting)
        ++allocations;
#endif

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
} // namespace

#if ! defined(TARROWIND_ADDRESS_SANITIZER)
// JUCE containers (AudioBuffer, HeapBlock) allocate with malloc, not operator new, so the C
// allocation functions are counted too. glibc exports its implementations under __libc_ names.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);

void* malloc (std::size_t size)
{
    if (counting)
        ++allocations;
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    if (counting)
        ++allocations;
    return __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size)
{
    if (counting)
        ++allocations;
    return __libc_realloc (p, size);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    if (counting)
        ++allocations;
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    if (counting)
        ++allocations;
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : 12; // ENOMEM
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    if (counting)
        ++allocations;
    return __libc_memalign (alignment, size);
}
}
#endif

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace AllocationCounter
{
void begin() { allocations = 0; counting = true; }
std::size_t end() { counting = false; return allocations; }
} // namespace AllocationCounter

#endif
