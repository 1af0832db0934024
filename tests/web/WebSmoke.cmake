# The library check page of the web build (tests/web/run-smoke.sh serves it and opens it in
# headless Chromium). It compiles the game's own crypto and XML reader backends next to it.
add_executable(pushball-websmoke
    ${CMAKE_SOURCE_DIR}/tests/web/WebSmoke.cpp
    ${CMAKE_SOURCE_DIR}/platform/openssl/Crypto.cpp
    ${CMAKE_SOURCE_DIR}/platform/libxml2/XmlReader.cpp)
set_target_properties(pushball-websmoke PROPERTIES OUTPUT_NAME websmoke SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/websmoke)
target_link_libraries(pushball-websmoke PRIVATE PkgConfig::SDL2 PkgConfig::FRIBIDI OpenSSL::Crypto
    LibXml2::LibXml2 SQLite::SQLite3 ZLIB::ZLIB)

# The font the game draws with and a PNG from another encoder, packed into websmoke.data.
set(comfortaa /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf)
set(logo /usr/share/emscripten/media/logo.png)
target_link_options(pushball-websmoke PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    "--preload-file=${comfortaa}@/assets/Comfortaa-Regular.ttf" "--preload-file=${logo}@/assets/logo.png")
set_property(TARGET pushball-websmoke APPEND PROPERTY LINK_DEPENDS ${comfortaa} ${logo})

add_custom_command(TARGET pushball-websmoke POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/tests/web/smoke.html
            ${CMAKE_BINARY_DIR}/websmoke/index.html)
