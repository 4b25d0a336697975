# The browser build, configured with `emcmake cmake` (web.sh): emscripten's own OpenAL and
# WebGL 1 stand in for the desktop's, SDL2 and mbedTLS come built for the browser from
# Debian's sources (scripts/web_deps.sh), and the header-only libraries from Debian's
# packages as they are.

set(ZINDRA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web_deps.sh installed SDL2 and mbedTLS built for the browser")
# Programs the build runs (sound lengths, painted pictures) must run on the build machine:
# a desktop build of them, made by web.sh.
set(ZINDRA_HOST_TOOLS "" CACHE PATH "Folder of a desktop build holding sound_lengths and paint_art")
if(NOT EXISTS "${ZINDRA_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${ZINDRA_WEB_DEPS}/lib/libmbedcrypto.a")
  message(FATAL_ERROR "No browser SDL2 and mbedTLS in ${ZINDRA_WEB_DEPS}: run ./web.sh")
endif()
if(NOT EXISTS "${ZINDRA_HOST_TOOLS}/sound_lengths" OR NOT EXISTS "${ZINDRA_HOST_TOOLS}/paint_art")
  message(FATAL_ERROR "ZINDRA_HOST_TOOLS must name a desktop build folder with sound_lengths and paint_art")
endif()

add_library(zindra_web_sdl2 INTERFACE)
target_include_directories(zindra_web_sdl2 SYSTEM INTERFACE "${ZINDRA_WEB_DEPS}/include/SDL2")
target_link_libraries(zindra_web_sdl2 INTERFACE "${ZINDRA_WEB_DEPS}/lib/libSDL2.a")

add_library(zindra_web_mbedcrypto INTERFACE)
target_include_directories(zindra_web_mbedcrypto SYSTEM INTERFACE "${ZINDRA_WEB_DEPS}/include")
target_link_libraries(zindra_web_mbedcrypto INTERFACE "${ZINDRA_WEB_DEPS}/lib/libmbedcrypto.a")

# Debian's header-only libraries live among the host's system headers, which must not
# shadow emscripten's: each comes in through a folder holding only that library.
set(ZINDRA_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${ZINDRA_HOST_HEADERS}")
if(NOT EXISTS "${ZINDRA_HOST_HEADERS}/nlohmann")
  file(CREATE_LINK /usr/include/nlohmann "${ZINDRA_HOST_HEADERS}/nlohmann" SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${ZINDRA_HOST_HEADERS}")

# The code catches what it expects to fail (allocation, file system, parsing) as it does on
# the desktop; emscripten leaves exceptions uncatchable unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
