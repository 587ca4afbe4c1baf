# Builds for 64-bit Windows on Debian, and runs the results under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The host's two header-only libraries are the build machine's.
set(CMAKE_CXX_FLAGS_INIT "-idirafter /usr/include")
