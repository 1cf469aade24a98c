// Tests make allocations fail on purpose (tests/support/ScopedAddressSpaceCap.h). The C library
// answers a failed malloc with null, which JUCE's buffers turn into std::bad_alloc;
// AddressSanitizer's malloc stops the program instead unless told to answer null as well. Options
// given in ASAN_OPTIONS are read after these and add to them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__ ((visibility ("default"), used)) const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
