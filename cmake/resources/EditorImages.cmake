# The editor's eight page images and two pop-up backgrounds. The tool in tools/face-images draws
# them at build time from editor/EditorLayout.h, the header the editor places its controls with.
juce_add_console_app(TarrowindFaceImages PRODUCT_NAME "TarrowindFaceImages")
target_sources(TarrowindFaceImages PRIVATE ${CMAKE_SOURCE_DIR}/tools/face-images/FaceImages.cpp)
target_include_directories(TarrowindFaceImages PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(TarrowindFaceImages PRIVATE JUCE_WEB_BROWSER=0 JUCE_USE_CURL=0)
target_link_libraries(TarrowindFaceImages PRIVATE
    juce::juce_graphics
    juce::juce_recommended_config_flags)

set(TARROWIND_FACE_IMAGE_DIR ${CMAKE_BINARY_DIR}/generated/face-images)
set(TARROWIND_FACE_IMAGES
    RQ7_Skin_Page_2.png RQ7_Skin_Page_3.png RQ7_Skin_Page_5.png RQ7_Skin_Page_6.png
    RQ7_Skin_Page_7.png RQ7_Skin_Page_8.png RQ7_Skin_Page_9.png RQ7_Skin_Page_10.png
    RQ7_Popup_Window_Background.png RQ7_Popup_Window_AI_GEN.png)
list(TRANSFORM TARROWIND_FACE_IMAGES PREPEND ${TARROWIND_FACE_IMAGE_DIR}/)

# juce_add_binary_data insists that its inputs exist when CMake configures; a fresh build folder
# gets empty stand-ins, which the tool overwrites before anything reads them. Removing the stamp
# makes sure the tool runs even when its program is older than the stand-ins.
set(TARROWIND_FACE_IMAGE_STAMP ${TARROWIND_FACE_IMAGE_DIR}/images.stamp)
file(MAKE_DIRECTORY ${TARROWIND_FACE_IMAGE_DIR})
foreach(image IN LISTS TARROWIND_FACE_IMAGES)
    if(NOT EXISTS ${image})
        file(WRITE ${image} "")
        file(REMOVE ${TARROWIND_FACE_IMAGE_STAMP})
    endif()
endforeach()

set(TARROWIND_FACE_FONT ${CMAKE_SOURCE_DIR}/resources/fonts/FerriteCoreDX-Regular.otf)
add_custom_command(OUTPUT ${TARROWIND_FACE_IMAGES} ${TARROWIND_FACE_IMAGE_STAMP}
    COMMAND TarrowindFaceImages ${TARROWIND_FACE_IMAGE_DIR} ${TARROWIND_FACE_FONT}
    COMMAND ${CMAKE_COMMAND} -E touch ${TARROWIND_FACE_IMAGE_STAMP}
    DEPENDS TarrowindFaceImages ${TARROWIND_FACE_FONT}
    COMMENT "Drawing the editor's page images"
    VERBATIM)

juce_add_binary_data(TarrowindEditorImages
    HEADER_NAME EditorImages.h
    NAMESPACE EditorImages
    SOURCES ${TARROWIND_FACE_IMAGES})

# JUCE re-encodes binary data only when its list of inputs changes; re-encode when the images do.
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_TarrowindEditorImages/JuceLibraryCode/BinaryData1.cpp
    APPEND
    DEPENDS ${TARROWIND_FACE_IMAGES})
target_link_libraries(Tarrowind PUBLIC TarrowindEditorImages)
