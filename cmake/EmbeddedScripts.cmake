# studio_embed_scripts(LAYER): generates <LAYER>/embedded_scripts.{h,cpp} from the layer's
# scripts/*.js at build time and sets <LAYER>_embedded_scripts_source and
# <LAYER>_embedded_scripts_dir (the include directory) in the caller's scope.
set(STUDIO_EMBED_SCRIPTS_TOOL ${CMAKE_CURRENT_LIST_DIR}/embed_scripts.cmake)

function(studio_embed_scripts layer)
    file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/*.js)
    set(generated_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
    add_custom_command(
        OUTPUT ${generated_dir}/${layer}/embedded_scripts.h
               ${generated_dir}/${layer}/embedded_scripts.cpp
        COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DOUTPUT_DIR=${generated_dir}
                -DSCRIPT_DIR=${CMAKE_CURRENT_SOURCE_DIR}/scripts
                -P ${STUDIO_EMBED_SCRIPTS_TOOL}
        DEPENDS ${scripts} ${STUDIO_EMBED_SCRIPTS_TOOL}
        COMMENT "Embedding the ${layer} scripts"
        VERBATIM)
    set(${layer}_embedded_scripts_source ${generated_dir}/${layer}/embedded_scripts.cpp PARENT_SCOPE)
    set(${layer}_embedded_scripts_dir ${generated_dir} PARENT_SCOPE)
endfunction()
