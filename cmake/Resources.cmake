# Embedded resources. Each resource family (sidechain shapes, factory presets, editor images and
# font) has its own file in cmake/resources/ that makes a juce_add_binary_data target with its own
# HEADER_NAME and NAMESPACE, and links it PUBLIC to the shared-code target "Tarrowind" so the
# plug-in and the tests both see it. Generators of resources live in tools/.
file(GLOB TARROWIND_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/resources/*.cmake)
list(SORT TARROWIND_RESOURCE_FILES)
foreach(resource_file IN LISTS TARROWIND_RESOURCE_FILES)
    include(${resource_file})
endforeach()
