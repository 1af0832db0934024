# The browser build, switched on by cmake/WebToolchain.cmake (cmake --preset web). Its C
# libraries are the ones scripts/web/build-deps.sh built from Debian's sources, found under the
# same names as on the desktop (cmake/Dependencies.cmake). For now it builds the library check
# page; the game's web target comes next to it.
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

include(${CMAKE_SOURCE_DIR}/tests/web/WebSmoke.cmake)
