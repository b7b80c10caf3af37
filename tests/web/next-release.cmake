# The page's files of a next release, for the check of what a returning
# visitor gets: the files made from the window's table (GENERATED), the
# first button's caption followed by SUFFIX, into NEXT.
#   cmake -DGENERATED=... -DSUFFIX=... -DNEXT=... -P next-release.cmake
cmake_policy(VERSION 3.25)
file(MAKE_DIRECTORY "${NEXT}")
file(GLOB files "${GENERATED}/*")
file(COPY ${files} DESTINATION "${NEXT}")
file(READ "${GENERATED}/index.html" page)
string(REGEX REPLACE "(<button[^>]* data-row=\"0\"[^>]*>)([^<]*)" "\\1\\2${SUFFIX}" next "${page}")
if(next STREQUAL page)
  message(FATAL_ERROR "the page has no first button whose caption could change")
endif()
file(WRITE "${NEXT}/index.html" "${next}")
