#pragma once

#include <cstddef>

// Counts heap allocations made by the calling thread while a ScopedAllocationCount is alive.
// The test binary replaces malloc and the global operator new to do the counting.
namespace AllocationCounter
{
// False in the ThreadSanitizer build, which owns malloc and new: there the counter counts
// nothing, and tests skip what they would assert about allocations.
#if defined(__SANITIZE_THREAD__)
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
