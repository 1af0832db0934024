# Builds for the browser: Debian's Emscripten, and the C libraries that scripts/web/build-deps.sh
# compiled from Debian's source packages into a folder of the user's cache. Use it through the
# "web" preset (cmake --preset web) or with -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake.
# scripts/web/build-deps.sh uses it too, so the libraries and the game are built the same way.

get_filename_component(_pushball_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# Where the libraries are. The dependency script names the folder after everything that goes
# into them, so asking it is the one way to get the folder that matches this checkout.
if(NOT PUSHBALL_WEB_PREFIX AND DEFINED ENV{PUSHBALL_WEB_PREFIX})
    set(PUSHBALL_WEB_PREFIX "$ENV{PUSHBALL_WEB_PREFIX}")
endif()
if(NOT PUSHBALL_WEB_PREFIX)
    execute_process(COMMAND "${_pushball_root}/scripts/web/build-deps.sh" --print-prefix
                    OUTPUT_VARIABLE PUSHBALL_WEB_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _pushball_result)
    if(NOT _pushball_result EQUAL 0)
        message(FATAL_ERROR "The web libraries are not built: run scripts/web/build-deps.sh first.")
    endif()
endif()
# Asked again at every configure rather than cached, so a change to the libraries' recipe
# (a new folder) is picked up; try_compile projects read this file again and get it handed in.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PUSHBALL_WEB_PREFIX)

# Emscripten's tools through our wrappers, which pin Debian's Python and node modules.
set(CMAKE_C_COMPILER "${_pushball_root}/scripts/web/bin/emcc")
set(CMAKE_CXX_COMPILER "${_pushball_root}/scripts/web/bin/em++")
set(CMAKE_AR "${_pushball_root}/scripts/web/bin/emar" CACHE FILEPATH "Emscripten ar")
set(CMAKE_RANLIB "${_pushball_root}/scripts/web/bin/emranlib" CACHE FILEPATH "Emscripten ranlib")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Libraries, headers and CMake packages come from our folder first, then from Emscripten's own
# system root. That root also holds a stand-in SDL2 package that switches on Emscripten's
# downloaded SDL2 port; never use it.
list(PREPEND CMAKE_FIND_ROOT_PATH "${PUSHBALL_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${PUSHBALL_WEB_PREFIX}")
set(SDL2_DIR "${PUSHBALL_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built from Debian's source" FORCE)
# pkg-config sees only our folder, never the machine's own (x86) libraries; and since every
# library there is static, it gives whole link lines, the libraries each one needs included.
set(ENV{PKG_CONFIG_LIBDIR} "${PUSHBALL_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
set(PKG_CONFIG_ARGN --static)

# Emscripten's legacy SDL 1 is on by default: it adds SDL 1 headers to the include path and a
# JavaScript SDL 1 that would silently stand in for any SDL function our SDL2 lacks.
set(CMAKE_C_FLAGS_INIT "-sUSE_SDL=0")
set(CMAKE_CXX_FLAGS_INIT "-sUSE_SDL=0")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sUSE_SDL=0")
# Emscripten optimises the whole program again when it links (wasm-opt, and the JavaScript
# around it); it does so at the level given to the link.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-O3")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-Os")
set(CMAKE_EXE_LINKER_FLAGS_RELWITHDEBINFO_INIT "-O2 -g")
