# Cross-building for Windows with Debian's mingw-w64 compilers, the
# posix-thread variants (the ones with std::thread and friends). Included by
# the toolchain file of each architecture, which sets
# TERMWISE_MINGW_TRIPLET and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${TERMWISE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TERMWISE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TERMWISE_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TERMWISE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry their C and C++ runtimes, so each .exe runs alone.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
