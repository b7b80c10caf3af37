# cmake -DLIST=PROGRAM -DFORMAT=F -DTEMPLATE=T -DOUTPUT=O [-DNAME=VALUE...] -P FillDocument.cmake
# Makes O from T: @TERMWISE_COMMANDS@ becomes what PROGRAM (table_printer)
# prints in the form F, and each other @NAME@ the value given.
execute_process(COMMAND ${LIST} ${FORMAT} OUTPUT_VARIABLE TERMWISE_COMMANDS
                RESULT_VARIABLE status COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" TERMWISE_COMMANDS "${TERMWISE_COMMANDS}")
if(TERMWISE_COMMANDS STREQUAL "")
  message(FATAL_ERROR "${LIST} ${FORMAT} listed no command")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
# configure_file leaves a file whose text is the same as it was, and its
# time with it: older than what it was made from, so that every build
# would make it again.
file(TOUCH_NOCREATE ${OUTPUT})
