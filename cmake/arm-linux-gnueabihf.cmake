# Linux on 32-bit ARM with hardware floating point, armhf
# (g++-arm-linux-gnueabihf, qemu-arm).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(tripletta arm-linux-gnueabihf)
set(emulatore qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-incrociata.cmake)
