# The version as the program, its packages and its documents show it,
# worked out from project(VERSION): major, a point and the minor number in
# two digits, so 1.0.0 is "1.00" and 1.1.0 is "1.01"; a patch number, when
# there is one, follows as a third part ("1.00.2").
#
#   TERMWISE_VERSION_TEXT    the shown version, also the Debian and MSI one
#   TERMWISE_VERSION_COMMAS  the Windows version record's 1,0,0,0
#   TERMWISE_VERSION_QUAD    the manifest's 1.0.0.0
if(PROJECT_VERSION_MINOR GREATER 99)
  message(FATAL_ERROR "the minor version is shown in two digits; ${PROJECT_VERSION_MINOR} does not fit")
endif()
if(PROJECT_VERSION_MINOR LESS 10)
  set(TERMWISE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
  set(TERMWISE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()
if(PROJECT_VERSION_PATCH)
  string(APPEND TERMWISE_VERSION_TEXT ".${PROJECT_VERSION_PATCH}")
endif()
set(TERMWISE_VERSION_COMMAS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(TERMWISE_VERSION_QUAD
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
