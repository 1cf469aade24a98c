# Unit and integration tests: one GoogleTest binary that links the same shared-code target the
# plug-in ships, plus a host test that loads the built VST3 module the way a DAW does.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE TARROWIND_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/core/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/presets/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/editor/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)

add_executable(TarrowindTests ${TARROWIND_TEST_SOURCES})
target_include_directories(TarrowindTests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
tarrowind_use_shared_code(TarrowindTests)
target_link_libraries(TarrowindTests PRIVATE
    juce::juce_recommended_config_flags
    juce::juce_recommended_warning_flags
    GTest::gtest)
tarrowind_apply_sanitizers(TarrowindTests)
# tests/core/ConstructionTests.cpp holds a thread inside the parameter setup through expf, where
# the linker can redirect a symbol (GNU ld, gold, lld); elsewhere that test skips itself.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--wrap=expf" TARROWIND_LINKER_WRAPS_EXPF)
if(TARROWIND_LINKER_WRAPS_EXPF)
    target_link_options(TarrowindTests PRIVATE -Wl,--wrap=expf)
    target_compile_definitions(TarrowindTests PRIVATE TARROWIND_EXPF_WRAPPED=1)
endif()
gtest_discover_tests(TarrowindTests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TARROWIND_TEST=1")

# The host test is its own program: it compiles JUCE's VST3 hosting and knows nothing of the
# plug-in's classes, only the built artefacts: the module, and the README copies beside them.
juce_add_console_app(TarrowindHostTests PRODUCT_NAME "TarrowindHostTests")
target_sources(TarrowindHostTests PRIVATE
    ${CMAKE_SOURCE_DIR}/tests/host/HostTests.cpp
    ${CMAKE_SOURCE_DIR}/tests/host/HostValueTests.cpp
    ${CMAKE_SOURCE_DIR}/tests/host/HostBlockTests.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp)
target_compile_definitions(TarrowindHostTests PRIVATE
    JUCE_PLUGINHOST_VST3=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    TARROWIND_VST3_PATH="${CMAKE_BINARY_DIR}/Tarrowind_artefacts/$<CONFIG>/VST3/Tarrowind.vst3"
    TARROWIND_STANDALONE_FOLDER="${CMAKE_BINARY_DIR}/Tarrowind_artefacts/$<CONFIG>/Standalone")
target_link_libraries(TarrowindHostTests PRIVATE
    juce::juce_audio_processors
    juce::juce_recommended_config_flags
    GTest::gtest)
tarrowind_apply_sanitizers(TarrowindHostTests)
add_dependencies(TarrowindHostTests Tarrowind_VST3 Tarrowind_Standalone)
gtest_discover_tests(TarrowindHostTests DISCOVERY_TIMEOUT 60)
