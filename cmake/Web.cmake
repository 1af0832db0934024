# The browser build, switched on by cmake/WebToolchain.cmake (cmake --preset web): the game's
# floors on the browser's backends (the program and its page, app/), and the library check page
# (tests/web). Its C libraries are the ones scripts/web/build-deps.sh built from Debian's sources,
# found under the same names as on the desktop (cmake/Dependencies.cmake).
find_package(PkgConfig REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)

# A changed recipe or pin means other libraries: configure again (and ask for their folder).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/scripts/web/build-deps.sh ${CMAKE_SOURCE_DIR}/scripts/web/sources.txt
    ${CMAKE_SOURCE_DIR}/scripts/web/bin/emcc)

# The game reports parse errors and the like with C++ exceptions, which Emscripten leaves off
# unless asked for.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Header-only libraries come from their Debian packages (nlohmann-json3-dev, libtweeny-dev): their
# folders are linked into one of our own, never /usr/include itself, whose C library headers are
# the machine's and not the browser's.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(folder nlohmann tweeny)
    if(NOT EXISTS ${host_headers}/${folder})
        file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
    endif()
endforeach()
include_directories(SYSTEM ${host_headers} ${CMAKE_SOURCE_DIR}/cmake/web-include)
# That <coroutine> stands on the experimental one, which clang 14 warns about at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
# No threads in a page: whatever asks for them links nothing.
add_library(Threads::Threads INTERFACE IMPORTED)

# The sprites, sounds, fonts, settings and catalogue are made by the desktop build's tools
# (tools/atlas, tools/sounds, the catalogue step), so the page packs those of a desktop build.
set(PUSHBALL_DESKTOP_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The desktop build whose resources the page packs")
set(PUSHBALL_WEB_RESOURCES ${PUSHBALL_DESKTOP_BUILD}/share/pushball)
if(NOT EXISTS ${PUSHBALL_WEB_RESOURCES}/sprites/atlas.txt)
    message(FATAL_ERROR "No resources in ${PUSHBALL_WEB_RESOURCES}: build the desktop version first "
                        "(cmake -S . -B build -G Ninja && cmake --build build), or point PUSHBALL_DESKTOP_BUILD at one.")
endif()
file(GLOB_RECURSE PUSHBALL_WEB_RESOURCE_FILES CONFIGURE_DEPENDS ${PUSHBALL_WEB_RESOURCES}/*)

include(cmake/Layers.cmake)
# The floors the game is made of; the server, the tools, the tests and the benchmarks stay on the
# desktop.
foreach(dir ${PUSHBALL_FLOORS})
    if(NOT dir MATCHES "^(assets|server|tools)$" AND EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endforeach()
pushball_check_floor_links()

include(${CMAKE_SOURCE_DIR}/tests/web/WebSmoke.cmake)
