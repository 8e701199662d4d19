# The plug-in DLL itself is built with the Win32 thread model: a DLL with its
# own static copy of the POSIX thread library can abort inside the host when
# other threads of the host start or end. It needs no threads of its own.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-i686-mingw.cmake)
set(CMAKE_C_COMPILER ${triple}-gcc-win32)
set(CMAKE_CXX_COMPILER ${triple}-g++-win32)
