#pragma once

#include <cstddef>

// Counts heap allocations made by the calling thread while a ScopedAllocationCount is alive.
// The test binary replaces malloc and the global operator new to do the counting.

// Which sanitizer owns malloc: GCC says so with macros, clang through __has_feature.
#if defined(__SANITIZE_THREAD__)
 #define TARROWIND_THREAD_SANITIZER 1
#elif defined(__has_feature)
 #if __has_feature(thread_sanitizer)
  #define TARROWIND_THREAD_SANITIZER 1
 #endif
#endif

#if defined(__SANITIZE_ADDRESS__)
 #define TARROWIND_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define TARROWIND_ADDRESS_SANITIZER 1
 #endif
#endif

namespace AllocationCounter
{
// False in the ThreadSanitizer build, which owns malloc and new: there the counter counts
// nothing, and tests skip what they would assert about allocations.
#if defined(TARROWIND_THREAD_SANITIZER)
constexpr bool isCounting = false;
#else
constexpr bool isCounting = true;
#endif

void begin();
std::size_t end();
} // namespace AllocationCounter

struct ScopedAllocationCount
{
    ScopedAllocationCount() { AllocationCounter::begin(); }
    ~ScopedAllocationCount() { if (! finished) AllocationCounter::end(); }
    std::size_t count() { finished = true; return AllocationCounter::end(); }

private:
    bool finished = false;
};
