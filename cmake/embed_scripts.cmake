# Writes a layer's scripts into a C++ source as byte arrays, so that they stay real .js files in
# the tree and cannot break a string literal. Run as:
#   cmake -DLAYER=bridge -DOUTPUT_DIR=.. -DSCRIPT_DIR=.. -P embed_scripts.cmake
# and include "<LAYER>/embedded_scripts.h"; each script is studio::<LAYER>::scripts::<file name>.
file(GLOB SCRIPTS ${SCRIPT_DIR}/*.js)
set(header "#pragma once\n\n#include <string_view>\n\n// Generated from ${LAYER}/scripts/*.js.\nnamespace studio::${LAYER}::scripts {\n")
set(source "#include \"${LAYER}/embedded_scripts.h\"\n\nnamespace studio::${LAYER}::scripts {\n")
foreach(script IN LISTS SCRIPTS)
    get_filename_component(name ${script} NAME_WE)
    file(READ ${script} bytes HEX)
    string(LENGTH "${bytes}" hex_length)
    math(EXPR length "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," array "${bytes}")
    string(APPEND header "extern const std::string_view ${name};\n")
    string(APPEND source "static constexpr char ${name}_bytes[] = {${array}};\n")
    string(APPEND source "const std::string_view ${name}(${name}_bytes, ${length});\n")
endforeach()
string(APPEND header "} // namespace studio::${LAYER}::scripts\n")
string(APPEND source "} // namespace studio::${LAYER}::scripts\n")
file(MAKE_DIRECTORY ${OUTPUT_DIR}/${LAYER})
file(WRITE ${OUTPUT_DIR}/${LAYER}/embedded_scripts.h.new "${header}")
file(WRITE ${OUTPUT_DIR}/${LAYER}/embedded_scripts.cpp.new "${source}")
foreach(ext h cpp)
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${OUTPUT_DIR}/${LAYER}/embedded_scripts.${ext}.new ${OUTPUT_DIR}/${LAYER}/embedded_scripts.${ext})
endforeach()
