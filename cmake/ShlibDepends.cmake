# The Debian package's Depends, from the shared libraries that PROGRAM
# uses, as CPack's DEB generator has dpkg-shlibdeps find them, written to
# OUTPUT. Run as a build step (cmake -P), so that it is run again only
# when the program changes rather than each time the package is made.
# Stripping leaves the libraries and symbol versions that it reads, so the
# unstripped program gives what the packaged one would.
foreach(setting PROGRAM OUTPUT)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "ShlibDepends.cmake needs -D${setting}=...")
  endif()
endforeach()

# dpkg-shlibdeps wants to run where debian/control is; an empty one serves,
# as for CPack.
get_filename_component(work "${OUTPUT}.work" ABSOLUTE)
get_filename_component(program "${PROGRAM}" ABSOLUTE)
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O "${program}"
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE said ERROR_VARIABLE complaints RESULT_VARIABLE status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${work}")
if(NOT status EQUAL 0 OR NOT said MATCHES "^shlibs:Depends=([^\n]+)$")
  message(FATAL_ERROR "dpkg-shlibdeps on ${PROGRAM} gave no Depends (${status}): ${said}${complaints}")
endif()
file(WRITE "${OUTPUT}" "${CMAKE_MATCH_1}")
