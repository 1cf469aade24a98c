#pragma once

#include <cstddef>

// Counts heap allocations made by the calling thread while a ScopedAllocationCount is alive.
// The test binary replaces the global operator new to do the counting.
namespace AllocationCounter
{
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
