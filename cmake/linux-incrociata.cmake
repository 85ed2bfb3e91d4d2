# Shared by the toolchain files for Linux on another processor: Debian's
# cross compiler for `tripletta` (g++-TRIPLETTA), its programs and tests run
# under qemu-user's `emulatore`.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${tripletta}-gcc)
set(CMAKE_CXX_COMPILER ${tripletta}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${tripletta})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The target's own C library and loader, which qemu finds under -L.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${emulatore} -L /usr/${tripletta})
