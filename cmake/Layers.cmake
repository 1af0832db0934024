# The floors of the game, lowest first. A file includes headers of its own floor and of the
# floors below it, never of one above; a floor's libraries link only libraries of their own
# floor and of the floors below. The README's layout table lists the same floors in the same
# order. tests/ and bench/ stand over every floor and are not floors themselves.
#
# Included by the build (which checks the libraries' links when it is configured) and by
# cmake/CheckLayers.cmake (which checks the includes, as the test "layers").
set(PUSHBALL_FLOORS
    platform assets engine layout level rules services screens progress community social board play editor server app tools)

# Backends (platform/<backend>/) are picked by the program and the tools alone; the game's floors
# use the interfaces in platform/ itself.
set(PUSHBALL_BACKEND_PICKERS platform app tools)

# The floor a path relative to the source tree belongs to: its first folder, when that is a floor.
function(pushball_floor_of path out)
    string(REGEX REPLACE "/.*" "" first "${path}")
    if(first IN_LIST PUSHBALL_FLOORS)
        set(${out} ${first} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

function(pushball_floor_rank floor out)
    list(FIND PUSHBALL_FLOORS ${floor} rank)
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(pushball_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        pushball_collect_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(pushball_target_floor target out)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${dir})
    pushball_floor_of("${relative}" floor)
    set(${out} "${floor}" PARENT_SCOPE)
endfunction()

# Every library and program of a floor links only what lies on its floor or below; the
# configuration stops at the first one that does not.
function(pushball_check_floor_links)
    pushball_collect_targets(${CMAKE_SOURCE_DIR} targets)
    set(wrong "")
    foreach(target ${targets})
        pushball_target_floor(${target} floor)
        if(floor STREQUAL "")
            continue()
        endif()
        pushball_floor_rank(${floor} rank)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${target} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
        list(REMOVE_DUPLICATES links)
        foreach(link ${links})
            if(NOT TARGET ${link})
                continue()
            endif()
            get_target_property(imported ${link} IMPORTED)
            if(imported)
                continue()
            endif()
            pushball_target_floor(${link} linkFloor)
            if(linkFloor STREQUAL "")
                list(APPEND wrong "${target} (${floor}/) links ${link}, which is no floor's library")
                continue()
            endif()
            pushball_floor_rank(${linkFloor} linkRank)
            if(linkRank GREATER rank)
                list(APPEND wrong "${target} (${floor}/) links ${link} of ${linkFloor}/, a floor above it")
            endif()
        endforeach()
    endforeach()
    if(wrong)
        list(JOIN wrong "\n  " lines)
        message(FATAL_ERROR "Libraries that link above their floor (cmake/Layers.cmake):\n  ${lines}")
    endif()
endfunction()
