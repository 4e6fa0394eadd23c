# Headers, identifiers and type libraries from src/idl, and import libraries that MinGW lacks.
# Ours come first: the system has a control.idl too.
set(WIDL ${MINGW_PREFIX}-widl --nostdinc -I${PROJECT_SOURCE_DIR}/src/idl -I/usr/include/wine/wine/windows)
file(GLOB IDL_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/idl/*.idl)
file(MAKE_DIRECTORY ${GENERATED}/idl)

add_library(idl STATIC)
foreach(file ${IDL_FILES})
    get_filename_component(name ${file} NAME_WE)
    # Relative names keep the output, and so the compiler's cache, the same in every checkout.
    add_custom_command(OUTPUT ${GENERATED}/idl/${name}.h ${GENERATED}/idl/${name}_i.c
        COMMAND ${WIDL} -h -o ${GENERATED}/idl/${name}.h ${name}.idl
        COMMAND ${WIDL} -u -o ${GENERATED}/idl/${name}_i.c ${name}.idl
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/src/idl
        DEPENDS ${file})
    target_sources(idl PRIVATE ${GENERATED}/idl/${name}_i.c)
endforeach()
# A generated header includes those that its file imports by their bare names.
target_compile_options(idl INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-idirafter${GENERATED}/idl>)

# Embeds src/idl/libraries/<target>.idl in the target, when there is one: as resource 1 the library that is
# registered for hosts, and as resource 2 the same built with FUNCTION_TABLE_LIBRARY, which describes the function
# tables as the compiler lays them out and serves Invoke.
function(embed_type_library target)
    set(source ${PROJECT_SOURCE_DIR}/src/idl/libraries/${target}.idl)
    if(NOT EXISTS ${source})
        return()
    endif()
    set(library ${GENERATED}/${target}.tlb)
    set(callable ${GENERATED}/${target}_function_table.tlb)
    set(WIDL_TLB ${WIDL} -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows -t)
    add_custom_command(OUTPUT ${library} ${callable}
        COMMAND ${WIDL_TLB} -o ${library} ${source}
        COMMAND ${WIDL_TLB} -DFUNCTION_TABLE_LIBRARY -o ${callable} ${source}
        DEPENDS ${source} ${IDL_FILES})
    file(CONFIGURE OUTPUT ${library}.rc CONTENT "1 TYPELIB \"${library}\"\n2 TYPELIB \"${callable}\"\n")
    set_source_files_properties(${library}.rc PROPERTIES OBJECT_DEPENDS "${library};${callable}")
    target_sources(${target} PRIVATE ${library}.rc)
endfunction()

add_custom_command(OUTPUT ${GENERATED}/libxmllite.a
    COMMAND ${MINGW_PREFIX}-dlltool --kill-at -d ${PROJECT_SOURCE_DIR}/cmake/xmllite-${MIVRA_TARGET}.def
            -l ${GENERATED}/libxmllite.a
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/xmllite-${MIVRA_TARGET}.def)
add_custom_target(xmllite_import DEPENDS ${GENERATED}/libxmllite.a)
add_library(xmllite STATIC IMPORTED)
set_target_properties(xmllite PROPERTIES IMPORTED_LOCATION ${GENERATED}/libxmllite.a)
add_dependencies(xmllite xmllite_import)
