# The emscripten toolchain: emsdk's, where the EMSDK variable of emsdk's own
# environment script points to one, else Debian's package.
set(sarrus_emsdk "$ENV{EMSDK}/upstream/emscripten/cmake/Modules/Platform/Emscripten.cmake")
if(DEFINED ENV{EMSDK} AND EXISTS "${sarrus_emsdk}")
  include("${sarrus_emsdk}")
else()
  include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
endif()
