# The user documents that list the window's commands are made from its
# table at build time: src/ui/docs/command_list.cpp prints the list in the
# document's own form, and termwise_document() puts it into the document's
# template. In a cross build (Windows), where the tree's compiler makes
# programs for another system, the printer is built with this machine's C++
# compiler instead.
set(termwise_command_list_source ${PROJECT_SOURCE_DIR}/src/ui/docs/command_list.cpp)
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(command_list ${termwise_command_list_source})
  target_link_libraries(command_list PRIVATE termwise_core)
  target_include_directories(command_list PRIVATE ${PROJECT_SOURCE_DIR}/src/ui)
  termwise_warnings(command_list)
  set(TERMWISE_COMMAND_LIST $<TARGET_FILE:command_list>)
  set(TERMWISE_COMMAND_LIST_DEPENDS command_list)
else()
  find_program(TERMWISE_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(TERMWISE_COMMAND_LIST ${PROJECT_BINARY_DIR}/host/command_list)
  add_custom_command(OUTPUT ${TERMWISE_COMMAND_LIST}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/host
    COMMAND ${TERMWISE_HOST_CXX} -std=c++20 -O1 -I${PROJECT_SOURCE_DIR}/src
            -I${PROJECT_SOURCE_DIR}/src/ui ${termwise_command_list_source} ${TERMWISE_CORE_SOURCES}
            -o ${TERMWISE_COMMAND_LIST}
    DEPENDS ${termwise_command_list_source} ${TERMWISE_CORE_SOURCES} ${PROJECT_SOURCE_DIR}/src/ui/layout.h
            ${PROJECT_SOURCE_DIR}/src/ui/docs/markup.h ${PROJECT_SOURCE_DIR}/src/ui/docs/lists.h
    COMMENT "Building the command list printer for this machine" VERBATIM)
  add_custom_target(command_list DEPENDS ${TERMWISE_COMMAND_LIST})
  set(TERMWISE_COMMAND_LIST_DEPENDS command_list ${TERMWISE_COMMAND_LIST})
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
    COMMAND ${CMAKE_COMMAND} -DLIST=${TERMWISE_COMMAND_LIST} -DFORMAT=${format}
            -DTEMPLATE=${template} -DOUTPUT=${output} ${definitions}
            -P ${PROJECT_SOURCE_DIR}/cmake/FillDocument.cmake
    ${compress}
    DEPENDS ${template} ${TERMWISE_COMMAND_LIST_DEPENDS} ${PROJECT_SOURCE_DIR}/cmake/FillDocument.cmake
    VERBATIM)
  get_filename_component(name ${output} NAME)
  string(MAKE_C_IDENTIFIER "document_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
