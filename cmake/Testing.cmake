include(GoogleTest)

# pushball_test(NAME [SERIAL] SOURCES... LIBS libs...): one GoogleTest program, its cases
# registered one by one with CTest under the program's name (ctest -R NAME runs one area).
# SERIAL cases run with nothing beside them: a test that reads a real window's pixels on the
# shared X display must not have other programs' windows drawn over it.
function(pushball_test name)
    cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        PUSHBALL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        PUSHBALL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
        PUSHBALL_SHARE_DIR="${PUSHBALL_SHARE_DIR}"
        PUSHBALL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # A hung case fails on its own instead of holding the whole run past its time.
    set(serial "")
    if(T_SERIAL)
        set(serial RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ${serial})
endfunction()

# pushball_bench(NAME SOURCES... LIBS libs...): one Google Benchmark program.
function(pushball_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
