# Usage: cmake -DVERSION=1.00 -DSOURCE_DIR=DIR [-DEXPECT_STALE=ON] -P check-version.cmake
# The files that must name the version by hand (the Debian changelog's
# newest entry, the AppStream metadata's newest release, the README's file
# names) name the project's version, so that a new version is never
# shipped with an old number somewhere.
#
# With EXPECT_STALE the roles swap, to show that the check can fail: run
# against a version that no file names, it passes only when it fails and
# names every one of those files.
string(REPLACE "." "\\." version_pattern "${VERSION}")
set(problems "")

file(STRINGS "${SOURCE_DIR}/packaging/debian/changelog" entry LIMIT_COUNT 1)
if(NOT entry MATCHES "^termwise \\(${version_pattern}-[0-9]+\\) ")
  list(APPEND problems "packaging/debian/changelog: the newest entry is '${entry}', not ${VERSION}-N")
endif()

file(READ "${SOURCE_DIR}/src/ui/desktop/io.termwise.Termwise.metainfo.xml.in" metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND problems "io.termwise.Termwise.metainfo.xml.in: the newest release is '${CMAKE_MATCH_1}', not ${VERSION}")
endif()

file(READ "${SOURCE_DIR}/README.md" readme)
foreach(name IN ITEMS termwise_${VERSION}-1_amd64.deb Termwise-${VERSION}-x64.msi
                      Termwise-${VERSION}-x64.zip Termwise-${VERSION}-x86.msi
                      Termwise-${VERSION}-x86.zip termwise-web-${VERSION}.zip)
  string(FIND "${readme}" "${name}" at)
  if(at EQUAL -1)
    list(APPEND problems "README.md does not name ${name}")
  endif()
endforeach()
string(REGEX MATCHALL "termwise_[0-9][0-9.]*-[0-9]+_[a-z0-9]+\\.deb|Termwise-[0-9][0-9.]*-x(64|86)\\.(msi|zip)|termwise-web-[0-9][0-9.]*[0-9]\\.zip"
       named "${readme}")
foreach(name IN LISTS named)
  if(NOT name MATCHES "[-_]${version_pattern}-" AND NOT name MATCHES "-${version_pattern}\\.zip$")
    list(APPEND problems "README.md names ${name}, of another version")
  endif()
endforeach()

set(hand_written packaging/debian/changelog io.termwise.Termwise.metainfo.xml.in README.md)
if(EXPECT_STALE)
  list(JOIN problems "\n" text)
  foreach(file IN LISTS hand_written)
    string(FIND "${text}" "${file}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "Against version ${VERSION}, the check did not find ${file} stale:\n${text}")
    endif()
  endforeach()
  message(STATUS "against version ${VERSION} the check fails, as it should:\n${text}")
  return()
endif()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "The version is ${VERSION} (project() in CMakeLists.txt), but:\n${text}")
endif()
message(STATUS "version ${VERSION}: the changelog, the AppStream release and the README agree")
