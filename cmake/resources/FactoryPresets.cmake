# Factory presets. The generator tools/FactoryPresetGenerator.cpp turns the data table
# presets/FactoryPresetTable.h into 50 preset documents, "<preset name>.rq7p", at build time;
# they are embedded as FactoryPresetData.h (namespace FactoryPresetData). The table and the
# generator are the source; the documents exist only in the build folder.

set(TARROWIND_FACTORY_PRESET_TABLE ${CMAKE_SOURCE_DIR}/presets/FactoryPresetTable.h)
set(TARROWIND_FACTORY_PRESET_DIR ${CMAKE_CURRENT_BINARY_DIR}/factory-presets)

# The file names come from the table's name lines ('    { "1-Classic Eighths",'), so the
# table stays the only list of presets; editing it re-runs the configure step.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TARROWIND_FACTORY_PRESET_TABLE})
file(STRINGS ${TARROWIND_FACTORY_PRESET_TABLE} tarrowind_preset_name_lines REGEX "^    \\{ \"[^\"]+\",$")

set(TARROWIND_FACTORY_PRESET_FILES)
foreach(line IN LISTS tarrowind_preset_name_lines)
    string(REGEX REPLACE "^    \\{ \"([^\"]+)\",$" "\\1" preset_name "${line}")
    set(preset_file "${TARROWIND_FACTORY_PRESET_DIR}/${preset_name}.rq7p")
    list(APPEND TARROWIND_FACTORY_PRESET_FILES "${preset_file}")
    # juce_add_binary_data wants its files to exist when configuring; the build overwrites these
    # empty stand-ins before the documents are embedded.
    if(NOT EXISTS "${preset_file}")
        file(WRITE "${preset_file}" "")
    endif()
endforeach()

list(LENGTH TARROWIND_FACTORY_PRESET_FILES tarrowind_num_factory_presets)
if(NOT tarrowind_num_factory_presets EQUAL 50)
    message(FATAL_ERROR "Expected 50 factory presets in ${TARROWIND_FACTORY_PRESET_TABLE}, found ${tarrowind_num_factory_presets}")
endif()

# The generator builds the plug-in's own parameter tree, so it compiles the parameter table and
# the document code itself rather than linking the shared-code target (which embeds its output).
juce_add_console_app(FactoryPresetGenerator PRODUCT_NAME "FactoryPresetGenerator")
target_sources(FactoryPresetGenerator PRIVATE
    ${CMAKE_SOURCE_DIR}/tools/FactoryPresetGenerator.cpp
    ${CMAKE_SOURCE_DIR}/core/Parameters.cpp
    ${CMAKE_SOURCE_DIR}/core/ParameterDocument.cpp
    ${CMAKE_SOURCE_DIR}/core/DocumentText.cpp)
target_include_directories(FactoryPresetGenerator PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(FactoryPresetGenerator PRIVATE JUCE_WEB_BROWSER=0 JUCE_USE_CURL=0)
target_link_libraries(FactoryPresetGenerator PRIVATE
    juce::juce_audio_processors
    juce::juce_recommended_config_flags
    EXPAT::EXPAT)

add_custom_command(OUTPUT ${TARROWIND_FACTORY_PRESET_FILES}
    COMMAND FactoryPresetGenerator ${TARROWIND_FACTORY_PRESET_DIR}
    DEPENDS FactoryPresetGenerator
    COMMENT "Generating the factory preset documents"
    VERBATIM)

juce_add_binary_data(TarrowindFactoryPresets
    HEADER_NAME FactoryPresetData.h
    NAMESPACE FactoryPresetData
    SOURCES ${TARROWIND_FACTORY_PRESET_FILES})

# JUCE's embedding step depends only on its list of file names; make it also wait for (and
# re-run after) the generated documents themselves.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_TarrowindFactoryPresets/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${TARROWIND_FACTORY_PRESET_FILES})

target_link_libraries(Tarrowind PUBLIC TarrowindFactoryPresets)
