#pragma once

// Makes every allocation larger than a small headroom fail, as in a host short of memory, while
// it lives: it caps the process's address space a little above what the process already uses,
// and restores the limit it found when it goes. Under AddressSanitizer a failed malloc answers
// null only with allocator_may_return_null=1 (tests/support/SanitizerDefaults.cpp), and its
// operator new stops the program whatever the options say, so a test chooses its cap where the
// allocation that fails is a JUCE buffer (JUCE allocates those with malloc); ThreadSanitizer's
// internal allocator cannot run under the cap at all.

#include <cstddef>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

class ScopedAddressSpaceCap
{
public:
    explicit ScopedAddressSpaceCap (std::size_t headroomBytes)
    {
        if (getrlimit (RLIMIT_AS, &previous) != 0)
            return;

        std::size_t usedPages = 0;
        std::ifstream ("/proc/self/statm") >> usedPages;

        if (usedPages == 0)
            return;

        rlimit capped = previous;
        capped.rlim_cur = (rlim_t) (usedPages * (std::size_t) sysconf (_SC_PAGESIZE) + headroomBytes);
        active = capped.rlim_cur < previous.rlim_cur && setrlimit (RLIMIT_AS, &capped) == 0;
    }

    ~ScopedAddressSpaceCap()
    {
        if (active)
            setrlimit (RLIMIT_AS, &previous);
    }

    // False where the limit could not be set; a test then has nothing to measure.
    bool isActive() const noexcept { return active; }

    ScopedAddressSpaceCap (const ScopedAddressSpaceCap&) = delete;
    ScopedAddressSpaceCap& operator= (const ScopedAddressSpaceCap&) = delete;

private:
    rlimit previous {};
    bool active = false;
};
