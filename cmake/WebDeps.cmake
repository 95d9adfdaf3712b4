# The web build's libraries: built for Emscripten by web/deps.sh into PA_WEB_DEPS (its
# printed folder), given here under the names that the desktop build's packages provide.
if(NOT IS_DIRECTORY "${PA_WEB_DEPS}/lib")
    message(FATAL_ERROR "PA_WEB_DEPS='${PA_WEB_DEPS}' is not a folder made by web/deps.sh")
endif()
set(PA_WEB_INCLUDE "${PA_WEB_DEPS}/include")

function(pa_web_library target file)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${PA_WEB_DEPS}/lib/${file}"
                          INTERFACE_INCLUDE_DIRECTORIES "${PA_WEB_INCLUDE};${ARGN}")
endfunction()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${PA_WEB_INCLUDE}")
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PA_WEB_INCLUDE}")
pa_web_library(SQLite::SQLite3 libsqlite3.a)
pa_web_library(box2d::box2d libbox2d.a)
pa_web_library(pa_web_bullet_collision libBulletCollision.a)
pa_web_library(pa_web_linear_math libLinearMath.a)
set(BULLET_INCLUDE_DIRS "${PA_WEB_INCLUDE}")
set(BULLET_LIBRARIES pa_web_bullet_collision pa_web_linear_math)
set(PA_RECAST_INCLUDE_DIR "${PA_WEB_INCLUDE}/recastnavigation" CACHE PATH "")
set(PA_RECAST_LIBRARY "${PA_WEB_DEPS}/lib/libRecast.a" CACHE FILEPATH "")
set(PA_DETOUR_LIBRARY "${PA_WEB_DEPS}/lib/libDetour.a" CACHE FILEPATH "")
set(PA_DETOUR_CROWD_LIBRARY "${PA_WEB_DEPS}/lib/libDetourCrowd.a" CACHE FILEPATH "")
pa_web_library(SDL2::SDL2 libSDL2.a "${PA_WEB_INCLUDE}/SDL2")
pa_web_library(PkgConfig::IMGUI libimgui.a "${PA_WEB_INCLUDE}/imgui")
set_target_properties(PkgConfig::IMGUI PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)
add_library(OpenGL::OpenGL INTERFACE IMPORTED GLOBAL)
