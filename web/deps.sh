#!/usr/bin/env bash
# Builds the libraries of the web player with Emscripten from Debian's source packages:
# SDL2, Bullet's collision and LinearMath parts, Box2D, Recast/Detour, Dear ImGui and SQLite,
# with the header-only ones (nlohmann-json, glm, stb) copied beside them. The result goes to
# a folder keyed by the source versions, Emscripten's version and this script, outside the
# work tree, so a fresh clone reuses it; the folder's path is printed last.
#   web/deps.sh CACHE_DIR JOBS
set -euo pipefail
cache=$1
jobs=$2
here=$(cd "$(dirname "$0")" && pwd)

# Debian's recastnavigation 1.5.1 (the desktop's) serves no source files; unstable's newer
# release has the same Recast, Detour and DetourCrowd API.
RECAST_SUITE=sid
SOURCES=(libsdl2 bullet box2d imgui sqlite3)

# Source entries made from the machine's own, with the type changed: one for the release,
# one for the suite that serves the navigation library's sources.
add_source_entries() {
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    local own=/etc/apt/sources.list.d/debian.sources
    local src=/etc/apt/sources.list.d/pocket-arcade-src.sources
    local sid=/etc/apt/sources.list.d/pocket-arcade-src-sid.sources
    [ -f "$src" ] && [ -f "$sid" ] && return 0
    if [ ! -f "$own" ]; then
        echo "web/deps.sh: no $own to make a source entry from" >&2
        return 1
    fi
    sed 's/^Types: deb$/Types: deb-src/' "$own" | $sudo tee "$src" >/dev/null
    awk 'BEGIN { RS = ""; ORS = "\n" } NR == 1' "$own" |
        sed -e 's/^Types: deb$/Types: deb-src/' -e "s/^Suites: .*/Suites: $RECAST_SUITE/" |
        $sudo tee "$sid" >/dev/null
    $sudo apt-get update -qq
}

# The version of source package $1 that suite $2 serves.
source_version() {
    apt-cache madison "$1" | awk -F' [|] ' -v suite="$2" \
        '$3 ~ " " suite "/[a-z]+ Sources$" { gsub(/ /, "", $2); print $2; exit }'
}

add_source_entries
release=$(sed -n 's/^Suites: \([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources | head -1)
versions=""
for p in "${SOURCES[@]}" recastnavigation; do
    suite=$release
    [ "$p" = recastnavigation ] && suite=$RECAST_SUITE
    v=$(source_version "$p" "$suite")
    [ -n "$v" ] || { echo "web/deps.sh: no source of $p in $suite" >&2; exit 1; }
    versions+="$p=$v "
done
key=$( (echo "$versions"; emcc --version | head -1; cat "$0") | sha256sum | cut -c1-16)
prefix=$cache/deps-$key
if [ -f "$prefix/done" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
cd "$work/src"
for v in $versions; do
    # apt verifies every file against the signed source index; a missing .dsc (unstable
    # serves none for the navigation library) is not fatal while the tarballs came.
    apt-get source --download-only "$v" >/dev/null 2>&1 || true
done
for t in *.orig.tar.* ; do
    tar xf "$t"
done
for need in SDL2-* bullet3-* box2d-* imgui-* sqlite3-* recastnavigation-*; do
    [ -d "$need" ] || { echo "web/deps.sh: source $need did not unpack" >&2; exit 1; }
done

CFLAGS=(-O2)
compile_lib() {
    # compile_lib NAME [-I dirs...] -- sources...
    local name=$1
    shift
    local flags=()
    while [ "$1" != -- ]; do
        flags+=("$1")
        shift
    done
    shift
    mkdir -p "$work/obj/$name"
    printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
        'emcc "$@" -c "{}" -o "$0/$(echo "{}" | tr / _).o"' "$work/obj/$name" "${CFLAGS[@]}" "${flags[@]}"
    emar rcs "$prefix/lib/lib$name.a" "$work/obj/$name"/*.o
}

# SDL2 with its Emscripten backend.
(cd SDL2-* && mkdir -p build && cd build &&
    emcmake cmake .. -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null &&
    emmake make -j "$jobs" >/dev/null && make install >/dev/null)

# Bullet: the collision and LinearMath parts, each from its one-file build.
b=$(ls -d bullet3-*)
compile_lib BulletCollision -I "$b/src" -- "$b/src/btBulletCollisionAll.cpp"
compile_lib LinearMath -I "$b/src" -- "$b/src/btLinearMathAll.cpp"
(cd "$b/src" && find BulletCollision LinearMath -name '*.h' -exec cp --parents {} "$prefix/include/" \;
    cp btBulletCollisionCommon.h "$prefix/include/")

d=$(ls -d box2d-*)
compile_lib box2d -I "$d/include" -I "$d/src" -- $(find "$d/src" -name '*.cpp')
cp -r "$d/include/box2d" "$prefix/include/"

r=$(ls -d recastnavigation-*)
mkdir -p "$prefix/include/recastnavigation"
for part in Recast Detour DetourCrowd; do
    compile_lib "$part" -I "$r/Recast/Include" -I "$r/Detour/Include" -I "$r/DetourCrowd/Include" \
        -- "$r/$part"/Source/*.cpp
    cp "$r/$part"/Include/*.h "$prefix/include/recastnavigation/"
done

i=$(ls -d imgui-*)
mkdir -p "$prefix/include/imgui/backends"
compile_lib imgui -I "$i" -I "$prefix/include/SDL2" -- "$i"/imgui.cpp "$i"/imgui_draw.cpp \
    "$i"/imgui_tables.cpp "$i"/imgui_widgets.cpp "$i"/backends/imgui_impl_sdl.cpp \
    "$i"/backends/imgui_impl_opengl3.cpp
cp "$i"/*.h "$prefix/include/imgui/"
cp "$i"/backends/imgui_impl_sdl.h "$i"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"

# SQLite: the one-file source is generated from the tree (tclsh) by the host's compiler.
# One thread, no extensions; no write-ahead log, whose shared memory the browser's file
# system has not.
s=$(ls -d sqlite3-*)
(cd "$s" && mkdir -p gen && cd gen && ../configure >/dev/null && make sqlite3.c >/dev/null)
compile_lib sqlite3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -- "$s/gen/sqlite3.c"
cp "$s/gen/sqlite3.h" "$prefix/include/"

cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image_write.h "$prefix/include/stb/"

echo "$versions" >"$prefix/versions"
touch "$prefix/done"
rm -rf "$work"
echo "$prefix"
