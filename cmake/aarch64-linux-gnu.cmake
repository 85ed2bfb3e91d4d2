# Linux on arm64 (g++-aarch64-linux-gnu, qemu-aarch64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(tripletta aarch64-linux-gnu)
set(emulatore qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-incrociata.cmake)
