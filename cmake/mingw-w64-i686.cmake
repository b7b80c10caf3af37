# Windows x86 (32-bit Windows 7 SP1 to 10, and Windows 10 on Arm, which
# runs x86 programs but not x64 ones), with mingw-w64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TERMWISE_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
