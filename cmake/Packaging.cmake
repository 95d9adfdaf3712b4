# The Debian package of the player (`./dev package`, or `cpack` in a build folder): what
# `cmake --install` puts under the prefix, installed under /usr, at the project's version.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pocket-arcade)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pocket Arcade")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D mini-games: a fruit farm, a burger run, a case run")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(PA_PACKAGE_MAINTAINER "Pocket Arcade developers <maintainers@pocket-arcade.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description, after the summary line; CPack indents it for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Pocket Arcade is a collection of short casual 3D games played with a
floating joystick and a few on-screen buttons: an idle fruit farm, a
burger runner and a coin run with a case-opening reel. Progress is kept
in a save store under ~/.local/share/pocket-arcade.

The same binary runs scripted scenarios headless (pocket-arcade play FILE).")
# The linked libraries are found by dpkg-shlibdeps. What is opened at run time is listed
# by hand: SDL loads libGL (X11) and libEGL (Wayland, offscreen) itself, Mesa's drivers
# do the drawing, and the labels use the DejaVu faces.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core")

include(CPack)
