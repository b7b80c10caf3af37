# Debian's build flags for the package build, as dpkg-buildflags gives them
# with every hardening feature on: PIE, RELRO and BIND_NOW, fortify, the
# stack protector. dpkg-buildflags would also map the current folder to "."
# with a flag that holds the folder's path; a path with a space in it splits
# that flag in two, so the map is left out here and CMakeLists.txt adds its
# own as one argument. What is left holds no path and splits safely.
function(termwise_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
            dpkg-buildflags --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (is dpkg-dev installed?)")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

termwise_debian_flags(CPPFLAGS termwise_cppflags)
termwise_debian_flags(CXXFLAGS termwise_cxxflags)
termwise_debian_flags(LDFLAGS termwise_ldflags)
add_compile_options(${termwise_cppflags} ${termwise_cxxflags})
add_link_options(${termwise_ldflags})
