# JUCE 7.0.5's VST3 wrapper trusts what a host hands it: it reads the end of a component state
# (a damaged or crafted project) with sizes it does not check, before the plug-in sees a byte,
# and it passes a NaN parameter value on into the plug-in. The VST3 module is built from a
# build-tree copy of the wrapper's two source files from juce_audio_plugin_client, with the
# patches below applied in order; JUCE's installed files stay as they are. Only the VST3 wrapper
# target's source is pointed at the copy.
set(TARROWIND_WRAPPER_PATCHES
    "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-host-state.patch"
    "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-host-values.patch")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TARROWIND_WRAPPER_PATCHES})

get_target_property(juce_modules_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(juce_client_module "${juce_modules_path}/juce_audio_plugin_client")
set(patched_modules "${CMAKE_BINARY_DIR}/patched-juce")
set(patch_staging "${CMAKE_BINARY_DIR}/patched-juce-staging")

find_program(TARROWIND_PATCH_PROGRAM patch)
if(NOT TARROWIND_PATCH_PROGRAM)
    message(FATAL_ERROR "The 'patch' program is needed to build the VST3 wrapper (Debian package 'patch')")
endif()

# A fresh copy is patched every time, without fuzz, so a patch that no longer fits this JUCE
# exactly fails here.
set(wrapper_files juce_audio_plugin_client_VST3.cpp VST3/juce_VST3_Wrapper.cpp)
file(REMOVE_RECURSE "${patch_staging}")
foreach(wrapper_file IN LISTS wrapper_files)
    # An update of JUCE's files configures again, so the copy never goes stale.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${juce_client_module}/${wrapper_file}")
    get_filename_component(staged_folder "${patch_staging}/juce_audio_plugin_client/${wrapper_file}" DIRECTORY)
    file(COPY "${juce_client_module}/${wrapper_file}" DESTINATION "${staged_folder}")
endforeach()
foreach(wrapper_patch IN LISTS TARROWIND_WRAPPER_PATCHES)
    execute_process(
        COMMAND "${TARROWIND_PATCH_PROGRAM}" -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch -r - -i "${wrapper_patch}"
        WORKING_DIRECTORY "${patch_staging}/juce_audio_plugin_client"
        RESULT_VARIABLE patch_result
        OUTPUT_VARIABLE patch_output
        ERROR_VARIABLE patch_output)
    if(NOT patch_result EQUAL 0)
        file(RELATIVE_PATH patch_name "${CMAKE_SOURCE_DIR}" "${wrapper_patch}")
        message(FATAL_ERROR
            "${patch_name} does not apply to ${juce_client_module} (JUCE ${JUCE_VERSION}); the VST3 "
            "wrapper would trust what a host hands it.\n${patch_output}")
    endif()
endforeach()

# Files are replaced only where they differ, so configuring again rebuilds nothing.
foreach(wrapper_file IN LISTS wrapper_files)
    set(staged "juce_audio_plugin_client/${wrapper_file}")
    get_filename_component(destination_folder "${patched_modules}/${staged}" DIRECTORY)
    file(MAKE_DIRECTORY "${destination_folder}")
    file(COPY_FILE "${patch_staging}/${staged}" "${patched_modules}/${staged}" ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE "${patch_staging}")

get_target_property(vst3_wrapper_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
set(installed_wrapper "${juce_client_module}/juce_audio_plugin_client_VST3.cpp")
list(FIND vst3_wrapper_sources "${installed_wrapper}" wrapper_index)
if(wrapper_index EQUAL -1)
    message(FATAL_ERROR "The VST3 wrapper target does not compile ${installed_wrapper}; cannot patch it")
endif()
list(REMOVE_AT vst3_wrapper_sources ${wrapper_index})
set(patched_wrapper "${patched_modules}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
list(INSERT vst3_wrapper_sources ${wrapper_index} "${patched_wrapper}")
set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${vst3_wrapper_sources}")

# The wrapper's own includes ("../utility/...") are found beside the installed wrapper, so every
# other file of the module is JUCE's installed one, included once.
if(MSVC)
    set(wrapper_include_option "/I${juce_client_module}/VST3")
else()
    set(wrapper_include_option "-iquote;${juce_client_module}/VST3")
endif()
set_source_files_properties("${patched_wrapper}" PROPERTIES COMPILE_OPTIONS "${wrapper_include_option}")
