# Two places of JUCE 7.0.5 are patched for this plug-in; JUCE's installed files stay as they are.
# - The VST3 wrapper trusts what a host hands it: it reads the end of a component state (a
#   damaged or crafted project) with sizes it does not check, before the plug-in sees a byte; it
#   passes a NaN parameter value and any sample rate or maximum block on into the plug-in; it
#   copies a block longer than the maximum the host set up past the end of its buffers; and it
#   lets a failed allocation while preparing throw out into the host.
# - The parameter tree's flush timer runs while the tree adds its parameters when the processor
#   is built off the message thread, as the VST3 wrapper does on Linux.
# Each is built from a build-tree copy of the module's source file that the target compiles and
# of the files the patches change, with the patches applied in order; only the target's source
# is pointed at the copy.
find_program(TARROWIND_PATCH_PROGRAM patch)
if(NOT TARROWIND_PATCH_PROGRAM)
    message(FATAL_ERROR "The 'patch' program is needed to build JUCE's patched files (Debian package 'patch')")
endif()

# tarrowind_patch_juce_module(<target> <module> UNIT <file> FILES <file>... PATCHES <patch>...
#                             [INCLUDE_FOLDER <folder>])
# <target> compiles <module>'s UNIT file (a path inside the module folder); FILES are the files
# the PATCHES change, UNIT among them when they change it. Quoted includes of the copied files
# that name no copied file are found in the module's INCLUDE_FOLDER (default: its top folder).
function(tarrowind_patch_juce_module target module)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "UNIT;INCLUDE_FOLDER" "FILES;PATCHES")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arg_PATCHES})

    get_target_property(modules_path juce::${module} INTERFACE_JUCE_MODULE_PATH)
    set(module_folder "${modules_path}/${module}")
    set(patched_modules "${CMAKE_BINARY_DIR}/patched-juce")
    set(patch_staging "${CMAKE_BINARY_DIR}/patched-juce-staging")

    # A fresh copy is patched every time, without fuzz, so a patch that no longer fits this JUCE
    # exactly fails here.
    set(copied_files ${arg_UNIT} ${arg_FILES})
    list(REMOVE_DUPLICATES copied_files)
    file(REMOVE_RECURSE "${patch_staging}")
    foreach(copied_file IN LISTS copied_files)
        # An update of JUCE's files configures again, so the copy never goes stale.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${module_folder}/${copied_file}")
        get_filename_component(staged_folder "${patch_staging}/${module}/${copied_file}" DIRECTORY)
        file(COPY "${module_folder}/${copied_file}" DESTINATION "${staged_folder}")
    endforeach()
    foreach(module_patch IN LISTS arg_PATCHES)
        execute_process(
            COMMAND "${TARROWIND_PATCH_PROGRAM}" -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch -r - -i "${module_patch}"
            WORKING_DIRECTORY "${patch_staging}/${module}"
            RESULT_VARIABLE patch_result
            OUTPUT_VARIABLE patch_output
            ERROR_VARIABLE patch_output)
        if(NOT patch_result EQUAL 0)
            file(RELATIVE_PATH patch_name "${CMAKE_SOURCE_DIR}" "${module_patch}")
            message(FATAL_ERROR
                "${patch_name} does not apply to ${module_folder} (JUCE ${JUCE_VERSION}); the "
                "plug-in would be built without it.\n${patch_output}")
        endif()
    endforeach()

    # Files are replaced only where they differ, so configuring again rebuilds nothing. A copy
    # that is no longer listed is removed: the unit would still find it beside itself.
    file(GLOB_RECURSE earlier_copies RELATIVE "${patched_modules}/${module}" "${patched_modules}/${module}/*")
    foreach(earlier_copy IN LISTS earlier_copies)
        if(NOT earlier_copy IN_LIST copied_files)
            file(REMOVE "${patched_modules}/${module}/${earlier_copy}")
        endif()
    endforeach()
    foreach(copied_file IN LISTS copied_files)
        set(staged "${module}/${copied_file}")
        get_filename_component(destination_folder "${patched_modules}/${staged}" DIRECTORY)
        file(MAKE_DIRECTORY "${destination_folder}")
        file(COPY_FILE "${patch_staging}/${staged}" "${patched_modules}/${staged}" ONLY_IF_DIFFERENT)
    endforeach()
    file(REMOVE_RECURSE "${patch_staging}")

    get_target_property(target_sources ${target} INTERFACE_SOURCES)
    set(installed_unit "${module_folder}/${arg_UNIT}")
    list(FIND target_sources "${installed_unit}" unit_index)
    if(unit_index EQUAL -1)
        message(FATAL_ERROR "${target} does not compile ${installed_unit}; cannot patch it")
    endif()
    list(REMOVE_AT target_sources ${unit_index})
    set(patched_unit "${patched_modules}/${module}/${arg_UNIT}")
    list(INSERT target_sources ${unit_index} "${patched_unit}")
    set_target_properties(${target} PROPERTIES INTERFACE_SOURCES "${target_sources}")

    # The other includes are found beside the installed files, so every file of the module that
    # is not patched is JUCE's installed one, included once.
    set(include_folder "${module_folder}")
    if(arg_INCLUDE_FOLDER)
        set(include_folder "${module_folder}/${arg_INCLUDE_FOLDER}")
    endif()
    if(MSVC)
        set(include_option "/I${include_folder}")
    else()
        set(include_option "-iquote;${include_folder}")
    endif()
    set_source_files_properties("${patched_unit}" PROPERTIES COMPILE_OPTIONS "${include_option}")
endfunction()

# The wrapper's own includes ("../utility/...") are relative to its VST3 folder.
tarrowind_patch_juce_module(juce_audio_plugin_client_VST3 juce_audio_plugin_client
    UNIT juce_audio_plugin_client_VST3.cpp
    FILES VST3/juce_VST3_Wrapper.cpp
    INCLUDE_FOLDER VST3
    PATCHES
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-host-state.patch"
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-host-values.patch"
        "${CMAKE_SOURCE_DIR}/cmake/patches/juce_VST3_Wrapper-host-blocks.patch")

# Every target that compiles the audio-processors module takes the patched parameter tree: the
# plug-in's shared code (which the VST3, the Standalone, the tests and the benchmarks link), the
# factory preset generator (the only tool that compiles the module) and the host tests. On Apple
# platforms JUCE compiles the module's .mm unit, which includes its .cpp unit.
if(APPLE)
    set(processors_unit juce_audio_processors.mm)
else()
    set(processors_unit juce_audio_processors.cpp)
endif()
tarrowind_patch_juce_module(juce_audio_processors juce_audio_processors
    UNIT ${processors_unit}
    FILES juce_audio_processors.cpp utilities/juce_AudioProcessorValueTreeState.cpp
    PATCHES "${CMAKE_SOURCE_DIR}/cmake/patches/juce_AudioProcessorValueTreeState-construction.patch")
