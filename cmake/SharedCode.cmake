# The JUCE module targets are INTERFACE libraries that compile their sources into whoever links
# them. The tests and benchmarks link the already-compiled shared-code target instead, so they
# take only its usage requirements (include paths and definitions), never the module sources.
set(TARROWIND_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors juce_audio_utils
    juce_dsp)

function(tarrowind_use_shared_code target)
    target_link_libraries(${target} PRIVATE Tarrowind)
    target_include_directories(${target} PRIVATE
        ${CMAKE_SOURCE_DIR}
        $<TARGET_PROPERTY:Tarrowind,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:Tarrowind,COMPILE_DEFINITIONS>)
    foreach(module IN LISTS TARROWIND_JUCE_MODULES)
        target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
endfunction()
