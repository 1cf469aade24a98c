# Benchmarks (Google Benchmark), built only with -DTARROWIND_BUILD_BENCHMARKS=ON and never part of
# the test run. They link the same shared-code target the plug-in ships.
find_package(benchmark REQUIRED)

file(GLOB TARROWIND_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)

add_executable(TarrowindBench ${TARROWIND_BENCH_SOURCES})
tarrowind_use_shared_code(TarrowindBench)
target_link_libraries(TarrowindBench PRIVATE
    juce::juce_recommended_config_flags
    benchmark::benchmark)
