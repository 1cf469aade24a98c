# The editor's embedded OpenType font (SIL Open Font License; see resources/fonts/OFL.txt).
juce_add_binary_data(TarrowindEditorFont
    HEADER_NAME EditorFont.h
    NAMESPACE EditorFont
    SOURCES ${CMAKE_SOURCE_DIR}/resources/fonts/FerriteCoreDX-Regular.otf)
target_link_libraries(Tarrowind PUBLIC TarrowindEditorFont)
