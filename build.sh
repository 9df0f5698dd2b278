#!/usr/bin/env bash
# Builds Vexil and runs it under Wine.
#   ./build.sh [demo]   build, then show the gallery (on $DISPLAY, or headless with a screenshot)
#   ./build.sh test     build, then run every test through CTest under Wine
#   ./build.sh bench    build, then print the benchmark table
# Installs the Debian packages it needs first (as root, only when some are missing).
set -euo pipefail

cd "$(dirname "$0")"
root=$(pwd)
build=$root/build
mode=${1:-demo}
jobs=$(nproc)

packages=(g++-mingw-w64-i686 mingw-w64-i686-dev wine wine32:i386 wine64 xvfb xauth cmake make googletest
    fonts-open-sans fonts-liberation fonts-wqy-microhei fonts-wine imagemagick x11-apps x11-utils)

log() { echo "build.sh: $*" >&2; }

install_deps() {
    local missing=() package
    for package in "${packages[@]}"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing ${missing[*]}"
    local sudo=
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { log "not root and no sudo: install ${missing[*]}"; exit 1; }
        sudo=sudo
    fi
    local apt_log
    apt_log=$(mktemp)
    if ! {
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
            $sudo dpkg --add-architecture i386
        fi
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
            $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    } >"$apt_log" 2>&1; then
        tail -n 30 "$apt_log" >&2
        log "package installation failed (full log: $apt_log)"
        exit 1
    fi
    rm -f "$apt_log"
}

configure() {
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
        -Wno-dev >/dev/null
}

compile() { # [targets...]: everything by default
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$build" -j"$jobs" "${targets[@]}"
}

# Starts Wine environments (main, desktop) unless they already run; stops at exit only those it started.
started_envs=()
start_env() {
    local name
    for name in "$@"; do
        tools/wine-env.sh status "$build" "$name" || started_envs+=("$name")
    done
    tools/wine-env.sh start "$build" "$@"
}
stop_env() {
    if [ ${#started_envs[@]} -gt 0 ]; then
        tools/wine-env.sh stop "$build" "${started_envs[@]}" || true
    fi
    started_envs=()
}

have_display() {
    [ -n "${DISPLAY:-}" ] && [ "${CI:-}" != true ] || return 1
    if command -v xdpyinfo >/dev/null; then
        xdpyinfo >/dev/null 2>&1
    else
        xset q >/dev/null 2>&1
    fi
}

# Runs a command in the background and waits for it, so that INT and TERM reach the traps at once; the
# command is ended with the script.
child_pid=
run_child() {
    "$@" &
    child_pid=$!
    local status=0
    wait "$child_pid" || status=$?
    child_pid=
    return $status
}

on_exit() {
    if [ -n "$child_pid" ]; then
        kill "$child_pid" 2>/dev/null || true
        wait "$child_pid" 2>/dev/null || true
    fi
    stop_env
}

set_traps() {
    trap on_exit EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

run_tests() {
    set_traps
    start_env main desktop
    local status=0
    # A failed test runs again, up to three runs in all: under Wine a test process that passed now and then
    # dies at exit with a segmentation fault of the Wine process itself (2-4 % of runs, only with the suite
    # running beside it; no exception reaches the process). A real failure fails all three runs.
    run_child ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 300 --repeat until-pass:3 ||
        status=$?
    exit $status
}

run_bench() {
    set_traps
    start_env main
    local status=0
    run_child tools/wine-env.sh run "$build" "$build/bin/vexil_bench.exe" "$@" || status=$?
    exit $status
}

gallery_window_shown() { # <display>
    if command -v xwininfo >/dev/null; then
        xwininfo -display "$1" -root -tree 2>/dev/null | grep -q '"Vexil Gallery"'
    else
        return 1
    fi
}

run_demo() {
    local exe=${VEXIL_DEMO_EXE:-$build/bin/VexilGallery.exe} # another program only to try this script
    if have_display; then
        log "showing the gallery on $DISPLAY"
        exec tools/wine-env.sh show "$build" "$exe"
    fi
    local shot=$build/demo-screenshot.png display tenths=${VEXIL_DEMO_SHOW_TENTHS:-300}
    set_traps
    start_env main
    display=$(. "$build/wine/env" && echo "$DISPLAY")
    rm -f "$shot"
    tools/wine-env.sh run "$build" "$exe" >/dev/null 2>&1 &
    child_pid=$!
    until gallery_window_shown "$display"; do
        if ! kill -0 "$child_pid" 2>/dev/null; then
            log "the gallery ended before its window was shown"
            exit 1
        fi
        if [ $tenths -le 0 ]; then
            log "the gallery's window was not shown within ${VEXIL_DEMO_SHOW_TENTHS:-300} tenths of a second"
            exit 1
        fi
        sleep 0.1
        tenths=$((tenths - 1))
    done
    # Listed is not painted: the screen is taken until it holds something other than black (the display's
    # background), and the script fails when the window never paints.
    tenths=${VEXIL_DEMO_PAINT_TENTHS:-300}
    until screen_painted "$display" "$shot"; do
        if [ $tenths -le 0 ]; then
            rm -f "$shot"
            log "the gallery's window was shown but never painted (the screen stayed black for ${VEXIL_DEMO_PAINT_TENTHS:-300} tenths of a second)"
            exit 1
        fi
        sleep 0.2
        tenths=$((tenths - 2))
    done
    echo "$shot"
}

gallery_window_id() { # <display>: the X window of the gallery
    xwininfo -display "$1" -root -tree 2>/dev/null | awk '/"Vexil Gallery"/ { print $1; exit }'
}

# <display> <png>: true when the gallery's window holds some pixel that is not black (other programs'
# windows on the display do not count); the whole screen is then taken into <png>.
screen_painted() {
    local id brightest
    id=$(gallery_window_id "$1")
    [ -n "$id" ] || return 1
    import -display "$1" -window "$id" "$2" 2>/dev/null || return 1
    brightest=$(convert "$2" -colorspace Gray -format '%[fx:maxima]' info: 2>/dev/null) || return 1
    [ -n "$brightest" ] && awk -v m="$brightest" 'BEGIN { exit !(m > 0) }' || return 1
    import -display "$1" -window root "$2" 2>/dev/null
}

case $mode in
demo | test | bench) ;;
*)
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac

install_deps
configure
case $mode in
test)
    compile
    run_tests
    ;;
bench)
    compile vexil_keepalive vexil_bench
    run_bench "${@:2}"
    ;;
demo)
    compile vexil_keepalive VexilGallery
    run_demo
    ;;
esac
