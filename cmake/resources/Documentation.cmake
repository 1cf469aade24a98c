# The editor menu's "Manual" and "Help" open the plug-in's own README as a local file, looked up
# from the binary that runs the editor. A plug-in bundle keeps it in its Resources folder, beside
# the folder of the binary (Tarrowind.vst3/Contents/Resources/README.md); the Standalone app of the
# build tree keeps it beside the executable. scripts/build-and-install.sh installs the Standalone
# into ~/.local/bin and its README into ~/.local/share/doc/Tarrowind, where the app looks too.
# Every copy has the pictures it links in a docs folder beside it, so its relative links resolve.
file(GLOB TARROWIND_README_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)

function(tarrowind_copy_readme_after_build target folder)
    # Relinking on a change of the README or a picture is what runs the copy again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${TARROWIND_README_PICTURES})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}/docs"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/README.md "${folder}/README.md"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TARROWIND_README_PICTURES} "${folder}/docs"
        VERBATIM)
endfunction()

foreach(plugin_target IN ITEMS Tarrowind_VST3 Tarrowind_AAX)
    if(TARGET ${plugin_target})
        tarrowind_copy_readme_after_build(${plugin_target} "$<TARGET_FILE_DIR:${plugin_target}>/../Resources")
    endif()
endforeach()

if(TARGET Tarrowind_Standalone)
    tarrowind_copy_readme_after_build(Tarrowind_Standalone "$<TARGET_FILE_DIR:Tarrowind_Standalone>")
endif()
