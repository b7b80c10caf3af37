# What follows from the window's table is printed from it at build time by
# one program, src/ui/table_printer.cpp (table_files.h): the user
# documents' lists, which termwise_document() puts into their templates,
# the page's files and the table as JSON for the tests. It is built for
# the machine that builds, in every tree: with the tree's compiler where
# that makes programs for this machine, else (Windows, the web) with this
# machine's C++ compiler. TERMWISE_TABLE_PRINTER runs it;
# TERMWISE_TABLE_PRINTER_DEPENDS is what a command that runs it depends on.
set(termwise_table_printer_source ${PROJECT_SOURCE_DIR}/src/ui/table_printer.cpp)
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(table_printer ${termwise_table_printer_source})
  target_link_libraries(table_printer PRIVATE termwise_core)
  target_include_directories(table_printer PRIVATE ${PROJECT_SOURCE_DIR}/src/ui)
  termwise_warnings(table_printer)
  set(TERMWISE_TABLE_PRINTER $<TARGET_FILE:table_printer>)
  set(TERMWISE_TABLE_PRINTER_DEPENDS table_printer)
else()
  find_program(TERMWISE_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(TERMWISE_TABLE_PRINTER ${PROJECT_BINARY_DIR}/host/table_printer)
  file(GLOB termwise_table_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/*.h
       ${PROJECT_SOURCE_DIR}/src/ui/docs/*.h ${PROJECT_SOURCE_DIR}/src/ui/web/*.h
       ${PROJECT_SOURCE_DIR}/src/runtime/*.h ${PROJECT_SOURCE_DIR}/src/commands/*.h)
  add_custom_command(OUTPUT ${TERMWISE_TABLE_PRINTER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/host
    COMMAND ${TERMWISE_HOST_CXX} -std=c++20 -O1 -I${PROJECT_SOURCE_DIR}/src
            -I${PROJECT_SOURCE_DIR}/src/ui ${termwise_table_printer_source} ${TERMWISE_CORE_SOURCES}
            -o ${TERMWISE_TABLE_PRINTER}
    DEPENDS ${termwise_table_printer_source} ${TERMWISE_CORE_SOURCES} ${termwise_table_headers}
    COMMENT "Building the table printer for this machine" VERBATIM)
  add_custom_target(table_printer DEPENDS ${TERMWISE_TABLE_PRINTER})
  set(TERMWISE_TABLE_PRINTER_DEPENDS table_printer ${TERMWISE_TABLE_PRINTER})
endif()

# termwise_document(TEMPLATE OUTPUT FORMAT [GZIP] [VARIABLES name...]):
# makes OUTPUT from TEMPLATE at build time, with @TERMWISE_COMMANDS@ the
# command list in FORMAT and @NAME@ each variable named, as it stands now;
# with GZIP, OUTPUT.gz as well, compressed as Debian wants it (gzip -9 with
# no name or time inside, so the same text gives the same bytes). The
# document's target, document_NAME, is built with every build; whatever
# uses the document depends on that target rather than on the file, since
# a second target naming the file would build it a second time, side by
# side with the first.
function(termwise_document template output format)
  cmake_parse_arguments(PARSE_ARGV 3 arg "GZIP" "" "VARIABLES")
  set(definitions "")
  foreach(name IN LISTS arg_VARIABLES)
    list(APPEND definitions "-D${name}=${${name}}")
  endforeach()
  set(outputs ${output})
  set(compress "")
  if(arg_GZIP)
    list(APPEND outputs ${output}.gz)
    set(compress COMMAND gzip -9 -n -c ${output} > ${output}.gz)
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -DLIST=${TERMWISE_TABLE_PRINTER} -DFORMAT=${format}
            -DTEMPLATE=${template} -DOUTPUT=${output} ${definitions}
            -P ${PROJECT_SOURCE_DIR}/cmake/FillDocument.cmake
    ${compress}
    DEPENDS ${template} ${TERMWISE_TABLE_PRINTER_DEPENDS} ${PROJECT_SOURCE_DIR}/cmake/FillDocument.cmake
    VERBATIM)
  get_filename_component(name ${output} NAME)
  string(MAKE_C_IDENTIFIER "document_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
