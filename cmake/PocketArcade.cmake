# Shared build rules for the project's own targets. Third-party headers are
# included as SYSTEM so that warnings-as-errors applies to our code only.

function(pa_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                           -Wno-missing-field-initializers)
endfunction()

# pa_library(NAME SOURCES a.cpp b.cpp DEPS other_lib ...)
function(pa_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
    pa_warnings(${name})
endfunction()
