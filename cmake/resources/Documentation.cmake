# The editor menu's "Manual" and "Help" open the plug-in's own README as a local file, looked up
# from the binary that runs the editor. A plug-in bundle keeps it in its Resources folder, beside
# the folder of the binary (Tarrowind.vst3/Contents/Resources/README.md); the Standalone app of the
# build tree keeps it beside the executable. scripts/build-and-install.sh installs the Standalone
# into ~/.local/bin and its README into ~/.local/share/doc/Tarrowind, where the app looks too.
foreach(plugin_target IN ITEMS Tarrowind_VST3 Tarrowind_AAX)
    if(TARGET ${plugin_target})
        add_custom_command(TARGET ${plugin_target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:${plugin_target}>/../Resources"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/README.md
                    "$<TARGET_FILE_DIR:${plugin_target}>/../Resources/README.md"
            VERBATIM)
    endif()
endforeach()

if(TARGET Tarrowind_Standalone)
    add_custom_command(TARGET Tarrowind_Standalone POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/README.md
                "$<TARGET_FILE_DIR:Tarrowind_Standalone>/README.md"
        VERBATIM)
endif()
