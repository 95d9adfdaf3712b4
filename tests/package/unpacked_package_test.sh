#!/bin/sh
# Makes the Debian package from the build, unpacks it with dpkg-deb into a scratch folder
# (nothing is installed) and runs a console scenario and an offscreen screenshot from
# there, from a working folder outside the source tree and with no scene folder named.
#   unpacked_package_test.sh CPACK CPACK_CONFIG WORK_DIR SOURCE_SCENES SCENARIO VERSION
set -eu
cpack=$1 config=$2 work=$3 source_scenes=$4 scenario=$5 version=$6

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v dpkg-deb >/dev/null || fail "dpkg-deb is missing (Debian package dpkg)"
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (Debian package dpkg-dev)"

rm -rf "$work"
mkdir -p "$work"
"$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb=$(ls "$work"/out/*.deb)

# Control fields: the project's version, and dependencies both found from the linked
# libraries and listed for what is loaded at run time.
[ "$(dpkg-deb -f "$deb" Package)" = pocket-arcade ] || fail "package name is not pocket-arcade"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "package version $(dpkg-deb -f "$deb" Version), project version $version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsqlite3-0 libbullet3.24 libgl1-mesa-dri libegl1 fonts-dejavu-core; do
    echo "$depends" | grep -Eq "(^|, )$needed( |,|\$)" || fail "Depends lacks $needed: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin/pocket-arcade
share=$root/usr/share
for file in "$bin" "$share/applications/pocket-arcade.desktop" \
    "$share/icons/hicolor/scalable/apps/pocket-arcade.svg"; do
    [ -f "$file" ] || fail "package lacks ${file#"$root"}"
done
[ "$(cd "$source_scenes" && ls -R)" = "$(cd "$share/pocket-arcade/scenes" && ls -R)" ] ||
    fail "the package's scenes differ from the shipped ones"
[ "$("$bin" --version)" = "pocket-arcade $version" ] || fail "--version says: $("$bin" --version)"

# The marker scene: a renamed copy of the first burger track, in the unpacked tree only.
sed 's/"scene": "burger1"/"scene": "unpacked"/' "$share/pocket-arcade/scenes/burger1.json" \
    >"$share/pocket-arcade/scenes/unpacked.json"
grep -q '"scene": "unpacked"' "$share/pocket-arcade/scenes/unpacked.json" ||
    fail "could not make the marker scene from burger1.json"
cp "$scenario" "$work/unpacked.play"
cd "$work"
run() {
    env -u POCKET_ARCADE_SCENES -u POCKET_ARCADE_DATA_DIR HOME="$work/home" \
        XDG_DATA_HOME="$work/xdg" "$@"
}

# The console, with the data folder left to its default: the save store lands there.
run "$bin" play unpacked.play || fail "the scenario failed when run from the unpacked package"
for file in save.db analytics.jsonl; do
    [ -s "$work/xdg/pocket-arcade/$file" ] || fail "no $file in \$XDG_DATA_HOME/pocket-arcade"
done

# The binary copied out on its own, outside the build folder, finds no scenes and says so:
# it never falls back on the source tree it was built from.
alone=$(mktemp -d)
cp "$bin" "$alone/pocket-arcade"
status=0
run "$alone/pocket-arcade" play unpacked.play 2>"$work/alone.err" || status=$?
rm -rf "$alone"
[ "$status" = 2 ] || fail "the binary alone exited $status, not 2"
grep -q "no scene folder" "$work/alone.err" || fail "the binary alone said: $(cat "$work/alone.err")"

# The player, offscreen: a PNG of the marker scene. In a sanitizer build the leak check is
# off for this run alone: Mesa's driver keeps allocations to the end and is unloaded before
# the report, so they cannot be told apart or suppressed by library.
run env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin" --scene unpacked --data-dir "$work/shot-data" \
    --screenshot "$work/unpacked.png" --frames 3 || fail "the offscreen screenshot failed"
[ "$(head -c 8 "$work/unpacked.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the screenshot is not a PNG"
echo "the unpacked package plays and renders"
