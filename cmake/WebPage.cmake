# The web player's page: build/web/ holds index.html, pocket-arcade.js and .wasm, and
# pocket-arcade.data, the scenes and fonts that the page preloads into the program's file
# system at the paths the desktop reads them from.
set(PA_WEB_SITE_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(PA_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
                 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# SHELL: keeps each option with its value (link options are otherwise de-duplicated).
set(preloads "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@${PA_SCENES_DIR}")
foreach(font ${PA_WEB_FONTS})
    list(APPEND preloads "SHELL:--preload-file ${font}@${font}")
endforeach()
target_sources(pa_player PRIVATE WebHooks.cpp)
target_link_options(pocket-arcade PRIVATE
    ${preloads}
    "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s EXPORTED_FUNCTIONS=_main,_pa_query,_pa_menu_items,_pa_save_int,_pa_spawn_scattered,_pa_play_frames"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall"
    # SDL's audio resumes the browser's suspended audio context on the first touch, click or
    # key through $autoResumeAudioContext and calls the mixer's callback through $dynCall
    # (listed in a file: a "$" does not pass the build tool and the shell unharmed).
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
    -fexceptions -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/store.js")
set_target_properties(pocket-arcade PROPERTIES SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY "${PA_WEB_SITE_DIR}"
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/store.js")
# Preloaded files change the data package, not the program: relink when a scene changes.
file(GLOB PA_WEB_SCENE_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/scenes/*.json")
set_property(TARGET pocket-arcade APPEND PROPERTY LINK_DEPENDS ${PA_WEB_SCENE_FILES})
# The page, its manifest and icons, and the service worker versioned by this build.
find_program(PA_RSVG_CONVERT rsvg-convert REQUIRED)
# Run at every build (it is quick), so a change of the page alone reaches the site.
add_custom_target(pa_web_site ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSITE=${PA_WEB_SITE_DIR}
            -DRSVG=${PA_RSVG_CONVERT} -P ${CMAKE_SOURCE_DIR}/cmake/WebSiteFiles.cmake
    DEPENDS pocket-arcade VERBATIM)
