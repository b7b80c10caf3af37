# Windows x64 (64-bit Windows 7 SP1 to 11), with mingw-w64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TERMWISE_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
