#!/usr/bin/env bash
# Wine environments for Vexil's tests, benchmarks and demo.
#
#   tools/wine-env.sh start  <builddir> [main|desktop|all...]   start (or keep) environments, default all
#   tools/wine-env.sh stop   <builddir> [main|desktop|all...]   stop them, default all
#   tools/wine-env.sh status <builddir> [main|desktop]          with a name: exit status 0 when it runs
#   tools/wine-env.sh run    <builddir> <exe> [args...]      run a program in the main environment
#   tools/wine-env.sh show   <builddir> <exe> [args...]      run a program on the current $DISPLAY, until it exits
#
# An environment is an Xvfb display, a Wine prefix with its persistent wineserver, and a keep-alive process
# (bin/vexil_keepalive.exe), all detached from the caller. "main" (<builddir>/wine) runs unit tests, benchmarks
# and the demo; "desktop" (<builddir>/wine/desktop) runs the tests that drive the cursor and focus, so that no
# window of a parallel unit test gets in their way. Each directory holds prefix/, pids and env (the variables
# the emulator wrappers <builddir>/wine-run and wine-run-desktop source). Prefixes are kept between runs.
set -euo pipefail

usage() {
    sed -n '3,8p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

[ $# -ge 2 ] || usage
command=$1
builddir=$(realpath -m -- "$2")
shift 2

export WINEDEBUG=-all
export WINEARCH=win32
export WINEDLLOVERRIDES='mscoree=;mshtml=;winemenubuilder.exe=d' # no Mono/Gecko prompts, no desktop menus
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WINESERVER WINELOADER

main_dir=$builddir/wine
desktop_dir=$builddir/wine/desktop
screen_dir=$builddir/wine/screen
keepalive_exe=$builddir/bin/vexil_keepalive.exe

say() { echo "wine-env: $*" >&2; }
die() {
    say "$*"
    exit 1
}

# Running (a zombie is not: orphans may never be reaped when the container's init does not wait for them).
alive() {
    local state
    [ -n "${1:-}" ] && state=$(sed -n 's/^.*) \(.\).*/\1/p' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# "name pid" lines of an environment.
pids_of() { [ -f "$1/pids" ] && cat "$1/pids" || true; }

env_running() {
    local dir=$1 name pid any=
    [ -f "$dir/env" ] && [ -f "$dir/pids" ] || return 1
    while read -r name pid; do
        alive "$pid" || return 1
        any=1
    done < <(pids_of "$dir")
    [ -n "$any" ]
}

# Starts a command detached from the caller (own session, standard streams on /dev/null) and records its pid.
spawn() {
    local dir=$1 name=$2
    shift 2
    setsid "$@" </dev/null >/dev/null 2>&1 9>&- &
    echo "$name $!" >>"$dir/pids"
    echo $!
}

wait_for() { # <tenths of a second> <command...>
    local tries=$1
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

apply_settings() {
    local dir=$1 prefix=$1/prefix reg
    # A crash ends the process at once (no debugger); no 2 s delay destroying windows without a window
    # manager; fonts the library names.
    reg=$(mktemp)
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]' '"Debugger"=""' '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"Arial"="Liberation Sans"' \
        '"黑体"="WenQuanYi Micro Hei"' '' | { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$reg"
    setsid -w wine regedit /S "$(winepath_of "$reg")" </dev/null >>"$dir/wine.log" 2>&1 9>&-
    rm -f "$reg"
    cp -u /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
}

# Unix path as seen by Wine through drive Z:.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

# Starts Xvfb on the first free display from :90 on; prints the display.
start_xvfb() {
    local dir=$1 n pid
    for n in $(seq 90 189); do
        [ -e "/tmp/.X$n-lock" ] && continue
        rm -f "$dir/display"
        # -displayfd: the number is written once the server accepts connections.
        pid=$(spawn "$dir" xvfb sh -c 'exec Xvfb ":$1" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$0"' \
            "$dir/display" "$n")
        if wait_for 100 eval "test -s '$dir/display' || ! alive $pid" && [ -s "$dir/display" ]; then
            echo ":$n"
            return 0
        fi
        kill "$pid" 2>/dev/null || true
        sed -i "/^xvfb $pid\$/d" "$dir/pids" # taken meanwhile by another server: try the next number
    done
    return 1
}

# start_env <dir> [display]: without a display, an Xvfb server is started for the environment.
start_env() {
    local dir=$1 display=${2:-} prefix=$1/prefix
    if env_running "$dir"; then
        return 0
    fi
    stop_env "$dir"
    if [ ! -f "$prefix/.vexil-booted" ]; then
        rm -rf "$prefix" # never booted to the end: start afresh
    fi
    mkdir -p "$prefix"
    : >"$dir/pids"
    : >"$dir/wine.log"

    if [ -z "$display" ]; then
        display=$(start_xvfb "$dir") || die "could not start Xvfb"
    fi
    export DISPLAY=$display WINEPREFIX=$prefix

    # Wine clients wait for the server themselves.
    spawn "$dir" wineserver wineserver -p -f >/dev/null

    if [ ! -f "$prefix/.vexil-booted" ]; then
        setsid -w wine wineboot </dev/null >>"$dir/wine.log" 2>&1 9>&- || die "wineboot failed (see $dir/wine.log)"
        touch "$prefix/.vexil-booted"
    fi
    apply_settings "$dir"

    if [ -f "$keepalive_exe" ]; then
        rm -f "$dir/keepalive.ready"
        spawn "$dir" keepalive wine "$keepalive_exe" "$(winepath_of "$dir/keepalive.ready")" >/dev/null
        wait_for 300 test -f "$dir/keepalive.ready" || die "the keep-alive process did not start"
    else
        say "$keepalive_exe is not built yet: every GUI process will start Wine's desktop process itself"
    fi

    printf 'export DISPLAY=%q WINEPREFIX=%q WINEDEBUG=%q WINEARCH=%q WINEDLLOVERRIDES=%q LANG=%q LC_ALL=%q\n' \
        "$DISPLAY" "$WINEPREFIX" "$WINEDEBUG" "$WINEARCH" "$WINEDLLOVERRIDES" "$LANG" "$LC_ALL" >"$dir/env.tmp"
    mv "$dir/env.tmp" "$dir/env"
}

stop_env() {
    local dir=$1 name pid wine_pids=() xvfb_pids=()
    [ -f "$dir/pids" ] || [ -f "$dir/env" ] || return 0
    rm -f "$dir/env"
    while read -r name pid; do
        if [ "$name" = xvfb ]; then xvfb_pids+=("$pid"); else wine_pids+=("$pid"); fi
    done < <(pids_of "$dir")
    # Ends every Wine process of the prefix and the server.
    if [ -d "$dir/prefix" ]; then
        WINEPREFIX=$dir/prefix timeout 10 wineserver -k </dev/null >/dev/null 2>&1 9>&- || true
    fi
    terminate "${wine_pids[@]}"
    terminate "${xvfb_pids[@]}"
    rm -f "$dir/pids" "$dir/display" "$dir/keepalive.ready"
}

terminate() { # <pid...>: TERM, then KILL after 3 s
    local pid
    for pid in "$@"; do
        alive "$pid" && kill "$pid" 2>/dev/null || true
    done
    for pid in "$@"; do
        wait_for 30 eval "! alive $pid" || kill -9 "$pid" 2>/dev/null || true
    done
}

envs_for() { # <name...>: the environment directories, all when no name is given
    local name
    [ $# -gt 0 ] || set -- all
    for name in "$@"; do
        case $name in
        main) echo "$main_dir" ;;
        desktop) echo "$desktop_dir" ;;
        all) echo "$main_dir" "$desktop_dir" ;;
        *) usage ;;
        esac
    done
}

locked() { # serialises start/stop of one build tree
    mkdir -p "$main_dir"
    exec 9>"$main_dir/.lock"
    flock 9
    "$@"
    exec 9>&-
}

cmd_start() {
    local dirs dir status=0 jobs=()
    dirs=$(envs_for "$@" | tr ' ' '\n' | sort -u)
    for dir in $dirs; do
        start_env "$dir" &
        jobs+=($!)
    done
    for job in "${jobs[@]}"; do
        wait "$job" || status=1
    done
    if [ $status -ne 0 ]; then
        for dir in $dirs; do stop_env "$dir"; done
        die "could not start the Wine environment"
    fi
}

cmd_stop() {
    local dir
    [ $# -gt 0 ] || stop_env "$screen_dir" &
    for dir in $(envs_for "$@"); do
        stop_env "$dir" &
    done
    wait
}

cmd_status() {
    local dir
    if [ $# -gt 0 ]; then
        dir=$(envs_for "$1")
        env_running "$dir"
        return
    fi
    for dir in "$main_dir" "$desktop_dir" "$screen_dir"; do
        if env_running "$dir"; then
            echo "$dir: running ($(grep -o 'DISPLAY=[^ ]*' "$dir/env"))"
        else
            echo "$dir: stopped"
        fi
    done
}

cmd_run() {
    [ $# -ge 1 ] || usage
    env_running "$main_dir" || die "not running; start it with: $0 start $builddir"
    # shellcheck disable=SC1091
    . "$main_dir/env"
    exec wine "$@" </dev/null
}

cmd_show() {
    [ $# -ge 1 ] || usage
    [ -n "${DISPLAY:-}" ] || die "DISPLAY is not set"
    locked start_env "$screen_dir" "$DISPLAY"
    local status=0
    wine "$@" </dev/null 9>&- || status=$?
    locked stop_env "$screen_dir"
    return $status
}

case $command in
start) locked cmd_start "$@" ;;
stop) locked cmd_stop "$@" ;;
status) cmd_status "$@" ;;
run) cmd_run "$@" ;;
show) cmd_show "$@" ;;
*) usage ;;
esac
