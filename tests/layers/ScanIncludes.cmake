# Reads every #include of the game folders and passes only when each names a header game
# code may include: a script header of the engine (those its libraries stage for games), a
# header of the game's own folder or of a game folder it links, or one of the standard
# headers below. Third-party headers sit on the compiler's default path, where no staging
# can hide them, so this reads the sources instead of building them.
#
# cmake -DCONFIG=file -P ScanIncludes.cmake, where CONFIG sets
#   PA_SCAN_ROOT           the folder holding the game folders
#   PA_SCAN_GAMES          the game folders to read
#   PA_SCAN_FOLDERS_<game> the folders <game> may include from (its own among them)
#   PA_SCAN_HEADERS        the engine's script headers ("platform/core/Script.h", ...)
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

# The standard library a game may use. Left out on purpose: time and chance
# (<chrono>, <ctime>, <random>), which come from the engine's services so that runs repeat;
# threads (<thread>, <mutex>, <atomic>, <future>), since hooks run on one thread; files and
# streams (<fstream>, <iostream>, <cstdio>, <filesystem>), since a game keeps what it keeps
# in the save store.
set(standard algorithm array bitset cmath concepts cstddef cstdint cstdlib cstring functional
    initializer_list iterator limits map memory numeric optional set span string string_view
    tuple type_traits unordered_map unordered_set utility variant vector)

set(refused 0)
foreach(game ${PA_SCAN_GAMES})
    file(GLOB_RECURSE sources RELATIVE ${PA_SCAN_ROOT} ${PA_SCAN_ROOT}/${game}/*.h
         ${PA_SCAN_ROOT}/${game}/*.cpp)
    list(SORT sources)
    foreach(source ${sources})
        file(STRINGS ${PA_SCAN_ROOT}/${source} lines)
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            if(NOT line MATCHES "^[ \t]*#[ \t]*include(.*)$")
                continue()
            endif()
            string(STRIP "${CMAKE_MATCH_1}" named)
            set(allowed FALSE)
            if(named MATCHES "^<([^>]+)>")
                if(CMAKE_MATCH_1 IN_LIST standard)
                    set(allowed TRUE)
                endif()
            elseif(named MATCHES "^\"([^\"]+)\"")
                set(path ${CMAKE_MATCH_1})
                string(REGEX REPLACE "/.*" "" folder ${path})
                if(path IN_LIST PA_SCAN_HEADERS)
                    set(allowed TRUE)
                elseif(folder IN_LIST PA_SCAN_FOLDERS_${game})
                    set(allowed TRUE)
                endif()
            endif()
            if(NOT allowed)
                message("${source}:${number}: ${named} is not a header game code may include")
                math(EXPR refused "${refused} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(refused)
    message(FATAL_ERROR "game sources include ${refused} header(s) outside what games may include")
endif()
