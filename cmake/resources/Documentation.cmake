# The editor menu's "Manual" and "Help" open the plug-in's own README as a local file. It is
# installed in the bundle's Resources folder, beside the folder of the plug-in binary
# (Tarrowind.vst3/Contents/Resources/README.md), where the editor looks for it.
foreach(plugin_target IN ITEMS Tarrowind_VST3 Tarrowind_AAX)
    if(TARGET ${plugin_target})
        add_custom_command(TARGET ${plugin_target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:${plugin_target}>/../Resources"
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/README.md
                    "$<TARGET_FILE_DIR:${plugin_target}>/../Resources/README.md"
            VERBATIM)
    endif()
endforeach()
