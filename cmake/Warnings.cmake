# Strict warnings for the project's own targets; third-party code is built
# without them. They are never errors here: the developers' and CI presets
# turn them into errors with CMAKE_COMPILE_WARNING_AS_ERROR, so that a user
# or a distribution with a newer compiler still gets a build.
function(termwise_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
endfunction()
