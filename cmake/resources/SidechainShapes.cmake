# Sidechain gain shapes: seven one-second WAV files written by tools/GenerateSidechainShapes from
# the breakpoint tables in tools/SidechainShapeTable.h. juce_add_binary_data needs its inputs at
# configure time, so the generated files are committed in resources/sidechain/ and a test checks
# that they match the generator byte for byte. After changing the tables, run
#   cmake --build build --target RegenerateSidechainShapes
add_executable(GenerateSidechainShapes EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/GenerateSidechainShapes.cpp)
target_compile_features(GenerateSidechainShapes PRIVATE cxx_std_17)

add_custom_target(RegenerateSidechainShapes
    COMMAND GenerateSidechainShapes ${CMAKE_SOURCE_DIR}/resources/sidechain
    DEPENDS GenerateSidechainShapes
    COMMENT "Writing the sidechain gain shapes into resources/sidechain"
    VERBATIM)

set(TARROWIND_SIDECHAIN_SHAPE_FILES)
foreach(shape RANGE 0 6)
    list(APPEND TARROWIND_SIDECHAIN_SHAPE_FILES ${CMAKE_SOURCE_DIR}/resources/sidechain/SidechainShape${shape}.wav)
endforeach()

juce_add_binary_data(TarrowindSidechainShapes
    HEADER_NAME SidechainShapes.h
    NAMESPACE SidechainShapes
    SOURCES ${TARROWIND_SIDECHAIN_SHAPE_FILES})

# juce_add_binary_data's rule depends only on its list of file names; make it re-run when the
# committed files change as well.
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_TarrowindSidechainShapes/JuceLibraryCode/BinaryData1.cpp
    APPEND
    DEPENDS ${TARROWIND_SIDECHAIN_SHAPE_FILES})

target_link_libraries(Tarrowind PUBLIC TarrowindSidechainShapes)
