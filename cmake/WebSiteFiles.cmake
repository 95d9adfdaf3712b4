# Run after each link of the web player (cmake -P): writes the page's other files into the
# site folder. SOURCE is the project's root, SITE the site folder, RSVG the SVG renderer.
#   index.html, manifest.webmanifest   copied from web/
#   icon.svg, icon-192.png, icon-512.png   the desktop icon, as is and rendered
#   sw.js   the service worker, versioned by a hash of the files it keeps
foreach(file index.html manifest.webmanifest)
    file(COPY_FILE ${SOURCE}/web/${file} ${SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${SOURCE}/app/desktop/pocket-arcade.svg ${SITE}/icon.svg ONLY_IF_DIFFERENT)
foreach(size 192 512)
    if(NOT EXISTS ${SITE}/icon-${size}.png OR ${SOURCE}/app/desktop/pocket-arcade.svg IS_NEWER_THAN
                                                    ${SITE}/icon-${size}.png)
        execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${SITE}/icon-${size}.png
                                ${SOURCE}/app/desktop/pocket-arcade.svg
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "cannot render the ${size} px icon with ${RSVG}")
        endif()
    endif()
endforeach()
set(hashes "")
foreach(file index.html pocket-arcade.js pocket-arcade.wasm pocket-arcade.data manifest.webmanifest icon.svg
             icon-192.png icon-512.png)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PA_WEB_VERSION)
configure_file(${SOURCE}/web/sw.js ${SITE}/sw.js @ONLY)
