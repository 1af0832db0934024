# Stages the web page (cmake -P, after the program links): copies the program's script, its
# WebAssembly and its packed resources from PROGRAM into PAGE as pushball.<digest>.<ext>, so a
# browser may keep each for good (a new build gets new names), and writes the page that loads
# them, index.html, from SOURCE. pushball-server serves PAGE (pushball-server --web PAGE).
foreach(variable PROGRAM PAGE SOURCE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "StagePage.cmake needs -D${variable}=...")
    endif()
endforeach()

file(MAKE_DIRECTORY ${PAGE})
# Last build's files go: only what this page names stays.
file(GLOB old ${PAGE}/pushball.*.js ${PAGE}/pushball.*.wasm ${PAGE}/pushball.*.data)
if(old)
    file(REMOVE ${old})
endif()
foreach(ext js wasm data)
    file(MD5 ${PROGRAM}/pushball.${ext} digest)
    string(SUBSTRING ${digest} 0 16 digest)
    set(name pushball.${digest}.${ext})
    file(COPY_FILE ${PROGRAM}/pushball.${ext} ${PAGE}/${name})
    string(TOUPPER ${ext} upper)
    set(PUSHBALL_${upper} ${name})
endforeach()
configure_file(${SOURCE}/index.html ${PAGE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest ${PAGE}/manifest.webmanifest COPYONLY)
# The blue ball, the game's face in a task bar, is the page's icon too.
configure_file(${SOURCE}/../../assets/sprites/Ball-Blue.svg ${PAGE}/icon.svg COPYONLY)
