# Every test has a time limit of its own, a few times its usual length, so
# that a test that hangs fails soon, at its own limit, rather than at
# CTest's default of 1500 s. A folder that adds tests calls
# termwise_require_test_timeouts() first; when the folder is done, a test
# there without a TIMEOUT stops the configuration and is named.
function(termwise_check_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  set(missing "")
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      list(APPEND missing ${test})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "These tests have no TIMEOUT: ${missing}")
  endif()
endfunction()

macro(termwise_require_test_timeouts)
  cmake_language(DEFER CALL termwise_check_test_timeouts)
endmacro()
