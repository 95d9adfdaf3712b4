# Shared build rules for the project's own targets. Third-party headers are
# included as SYSTEM so that warnings, and with PA_WERROR warnings-as-errors, apply to our
# code only.

# Errors only where the compiler is the one the project tests with (its presets and CI): a
# packager's or a newer compiler may warn where ours does not, and that must not break
# their build.
function(pa_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                           -Wno-missing-field-initializers)
    if(PA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# pa_library(NAME SOURCES a.cpp ... DEPS lib ... PRIVATE_DEPS lib ... SYSTEM_DEPS pkg ...
#            [SCRIPT_HEADERS a.h ...])
#
# Users of a library see its public headers only: every header of its folder and of its
# subfolders other than detail/, staged as links with their source paths
# ("platform/nav/NavAgent.h"). The library's own sources see their detail/ folder too. The
# source root is no include path, so a library reaches only the headers of what it links:
# core cannot include the engine, a game cannot include detail/ or a module it does not
# link. DEPS are part of the library's interface; PRIVATE_DEPS are linked but not shown to
# its users.
#
# SCRIPT_HEADERS (paths in the library's folder) are the headers game code may include. A
# library that names them stages them under build/include/NAME and its other public headers
# under build/include-engine/NAME; its users see both, but a game links NAME_for_games
# instead (pa_game does the swap): the script headers alone, with those of its DEPS, and
# the library linked without its other headers or the include paths of its SYSTEM_DEPS.
function(pa_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS;SYSTEM_DEPS;SCRIPT_HEADERS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(public ${CMAKE_BINARY_DIR}/include/${name})
    set(engine ${CMAKE_BINARY_DIR}/include-engine/${name})
    set(private ${CMAKE_BINARY_DIR}/include-private/${name})
    # Staged afresh at each configure, so a removed header is gone; a new one re-runs it.
    file(REMOVE_RECURSE ${public} ${engine} ${private})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(header ${ARG_SCRIPT_HEADERS})
        if(NOT header IN_LIST headers)
            message(FATAL_ERROR "${name}: script header ${header} is not in ${rel}")
        endif()
        set_property(GLOBAL APPEND PROPERTY PA_SCRIPT_HEADERS ${rel}/${header})
    endforeach()
    foreach(header ${headers})
        if(header MATCHES "(^|/)detail/")
            continue()
        endif()
        set(stage ${public})
        if(ARG_SCRIPT_HEADERS AND NOT header IN_LIST ARG_SCRIPT_HEADERS)
            set(stage ${engine})
        endif()
        get_filename_component(dir ${stage}/${rel}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${stage}/${rel}/${header} SYMBOLIC)
    endforeach()
    target_include_directories(${name} PUBLIC ${public})
    if(ARG_SCRIPT_HEADERS)
        target_include_directories(${name} PUBLIC ${engine})
        add_library(${name}_for_games INTERFACE)
        target_include_directories(${name}_for_games INTERFACE ${public})
        set(game_deps)
        foreach(dep ${ARG_DEPS})
            list(APPEND game_deps ${dep}_for_games)
        endforeach()
        target_link_libraries(${name}_for_games INTERFACE ${game_deps} "$<LINK_ONLY:${name}>")
        set_property(GLOBAL APPEND PROPERTY PA_SCRIPT_LIBRARIES ${name})
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/detail)
        file(MAKE_DIRECTORY ${private}/${rel})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/detail ${private}/${rel}/detail SYMBOLIC)
        target_include_directories(${name} PRIVATE ${private})
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    pa_warnings(${name})
endfunction()

# pa_game(NAME SOURCES a.cpp ... [DEPS lib ...] [TITLE "Menu title" FIRST_SCENE scene
#         [NEXT_SCENES function NEXT_SCENES_IN header]])
# A game folder: its scripts as the library pa_NAME, registered at start by
# NAME::register<Name>Scripts (declared in NAME/<Name>Scripts.h), and, with a TITLE, an entry
# of the game menu. The entry starts FIRST_SCENE at level 1; a level-based game names the
# function (declared in NEXT_SCENES_IN) that gives its `next` table, so the menu starts it at
# the scene the level counter leads to. The app's game index is generated from these.
# DEPS are engine libraries with script headers (linked as NAME_for_games, so the game sees
# those headers alone) and game folders added before it (pa_shell, pa_hourglass).
function(pa_game name)
    cmake_parse_arguments(ARG "" "TITLE;FIRST_SCENE;NEXT_SCENES;NEXT_SCENES_IN" "SOURCES;DEPS" ${ARGN})
    get_property(script_libraries GLOBAL PROPERTY PA_SCRIPT_LIBRARIES)
    get_property(games GLOBAL PROPERTY PA_GAME_NAMES)
    set(deps)
    set(folders ${name})
    foreach(dep ${ARG_DEPS})
        string(REGEX REPLACE "^pa_" "" game ${dep})
        if(dep IN_LIST script_libraries)
            list(APPEND deps ${dep}_for_games)
        elseif(game IN_LIST games)
            list(APPEND deps ${dep})
            list(APPEND folders ${game})
        else()
            message(FATAL_ERROR "game ${name}: ${dep} is neither a game nor an engine library "
                                "with script headers")
        endif()
    endforeach()
    pa_library(pa_${name} SOURCES ${ARG_SOURCES} DEPS ${deps})
    # The folders whose headers this game's sources may include (see tests/layers).
    set_property(GLOBAL PROPERTY PA_GAME_FOLDERS_${name} ${folders})
    if(ARG_TITLE AND NOT ARG_FIRST_SCENE)
        message(FATAL_ERROR "game ${name}: a TITLE needs a FIRST_SCENE")
    endif()
    set_property(GLOBAL APPEND PROPERTY PA_GAME_NAMES ${name})
    set_property(GLOBAL PROPERTY PA_GAME_TITLE_${name} "${ARG_TITLE}")
    set_property(GLOBAL PROPERTY PA_GAME_SCENE_${name} "${ARG_FIRST_SCENE}")
    if(ARG_NEXT_SCENES AND NOT ARG_NEXT_SCENES_IN)
        message(FATAL_ERROR "game ${name}: NEXT_SCENES needs NEXT_SCENES_IN, the header declaring it")
    endif()
    set_property(GLOBAL PROPERTY PA_GAME_NEXT_${name} "${ARG_NEXT_SCENES}")
    set_property(GLOBAL PROPERTY PA_GAME_NEXT_IN_${name} "${ARG_NEXT_SCENES_IN}")
endfunction()

# Writes the game index (registration of every game's scripts and the menu entries, in the
# order the games were added) into OUTPUT.
function(pa_write_game_index output)
    get_property(names GLOBAL PROPERTY PA_GAME_NAMES)
    set(includes "")
    set(calls "")
    set(entries "")
    foreach(name ${names})
        string(SUBSTRING ${name} 0 1 first)
        string(TOUPPER ${first} first)
        string(SUBSTRING ${name} 1 -1 rest)
        set(camel "${first}${rest}")
        string(APPEND includes "#include \"${name}/${camel}Scripts.h\"\n")
        string(APPEND calls "    ${name}::register${camel}Scripts(registry);\n")
        get_property(title GLOBAL PROPERTY PA_GAME_TITLE_${name})
        get_property(scene GLOBAL PROPERTY PA_GAME_SCENE_${name})
        get_property(next GLOBAL PROPERTY PA_GAME_NEXT_${name})
        get_property(next_in GLOBAL PROPERTY PA_GAME_NEXT_IN_${name})
        if(next_in)
            string(APPEND includes "#include \"${next_in}\"\n")
        endif()
        if(title AND next)
            string(APPEND entries "        {\"${title}\", \"${scene}\", &${next}()},\n")
        elseif(title)
            string(APPEND entries "        {\"${title}\", \"${scene}\"},\n")
        endif()
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT [=[
// Generated by CMake from the games' pa_game() calls; edit a game's CMakeLists.txt instead.
#include "app/GameIndex.h"
#include "platform/core/ScriptRegistry.h"
@includes@
namespace app {

void registerAllScripts(pa::ScriptRegistry& registry) {
@calls@}

const std::vector<MiniGame>& miniGames() {
    static const std::vector<MiniGame> games = {
@entries@    };
    return games;
}

}  // namespace app
]=] @ONLY)
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, so
# that each library, test and benchmark folder stands on its own.
function(pa_add_subfolders)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT entries)
    foreach(entry ${entries})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
            add_subdirectory(${entry})
        endif()
    endforeach()
endfunction()

# pa_test(NAME SOURCES a_test.cpp ... DEPS lib ...): a GoogleTest program run by ctest.
function(pa_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE PA_SCENES_DIR="${PA_SCENES_DIR}"
                               PA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    pa_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# pa_bench(NAME SOURCES a_bench.cpp ... DEPS lib ...): a Google Benchmark program in build/*/bench.
function(pa_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE PA_SCENES_DIR="${PA_SCENES_DIR}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    pa_warnings(${name})
endfunction()

# pa_play_tests(): every *.play scenario in the current folder becomes a ctest test that
# runs `pocket-arcade play FILE` with a fresh data folder of its own.
function(pa_play_tests)
    file(GLOB plays ${CMAKE_CURRENT_SOURCE_DIR}/*.play)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(play ${plays})
        get_filename_component(stem ${play} NAME_WE)
        set(data ${CMAKE_CURRENT_BINARY_DIR}/play-data/${stem})
        add_test(NAME play/${rel}/${stem}
                 COMMAND sh -c "rm -rf '${data}' && exec \"$0\" play '${play}' --data-dir '${data}'"
                         $<TARGET_FILE:pocket-arcade>)
    endforeach()
endfunction()
