# The steps every script here shares to run a program on an X display of its own: sourced,
# not run.

# need_tools PACKAGES TOOL...: exits 77 (a skip) when a tool is missing, naming the Debian
# packages that hold them.
need_tools() {
    local packages=$1
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (Debian packages $packages)"
            exit 77
        fi
    done
}

# in_own_group COMMAND... &: runs the command in the background, in a session and process
# group of its own (in place: $! is its id), for a server a probe holds still (SIGSTOP). The
# kernel continues every stopped process of a group that loses its last link to a parent
# outside it in the session: in this script's group that happens when the runner that started
# it ends, and the server went on in the middle of the stall.
in_own_group() {
    exec setsid "$@"
}

# start_display SIZE: a fresh home ($home) with a private runtime folder and a temporary
# folder of its own (TMPDIR, for the probe, the program and the tools they start: no other
# test's files lie beside theirs, where the program's searches for a moved file could take
# them), and an Xvfb display of that size (its number $number, its process $xvfb), one that
# answers a client: a server that said it was ready but does not answer (seen once on a busy
# machine, the window manager then failing at once) is ended and another started, three times
# at the most. Exits when none answers. $no_session_bus is the session bus address the program
# under test is given: a socket nobody listens on, so that it runs with no session bus as
# before, but without the D-Bus library forking from its thread to start a bus (no dbus-launch
# here): under the sanitizers such a child could hang in the allocator, spinning on a core
# while the program's first bus call waited on it. The home and its temporary folder can be
# passed through by other users (mode 0711, as a test program's own folder), for a server the
# probe starts that drops its root rights (the local Icecast writes its logs there as nobody).
start_display() {
    home=$(mktemp -d)
    mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
    mkdir -p "$home/tmp" && chmod 711 "$home" "$home/tmp"
    export TMPDIR=$home/tmp
    no_session_bus="unix:path=$home/runtime/no-session-bus"
    local try
    for try in 1 2 3; do
        start_xvfb "$1" && display_answers && return 0
        echo "the X server did not start or answer (try $try); it said:"
        cat "$home/xvfb.log"
        kill $xvfb 2>/dev/null
        wait $xvfb 2>/dev/null
    done
    rm -rf "$home"
    exit 1
}

# The limits of the waits below are outer limits, scaled as the runner's own is where the
# programs run slower (the sanitizer build sets KELVARA_PROBE_LIMIT_SCALE).
limit_scale=${KELVARA_PROBE_LIMIT_SCALE:-1}

# start_xvfb SIZE: starts Xvfb on a free display number, its output in $home/xvfb.log; fails
# when it does not say its number within 20 s (scaled). The server is kept from resetting when
# its last client leaves (-noreset): the check that it answers is such a client, and a client that
# connects while the server resets is refused, which on a busy machine left the window manager
# started just after the check "Failed to open the display" (about one start in forty).
start_xvfb() {
    local fifo="$home/display"
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$fifo" >"$home/xvfb.log" 2>&1 &
    xvfb=$!
    number=""
    read -r -t $((20 * limit_scale)) number <"$fifo"
    rm -f "$fifo"
    [ -n "$number" ]
}

# display_answers: waits (30 s at the most, scaled) until the display takes a client; fails at
# once when its server ended.
display_answers() {
    local until=$((SECONDS + 30 * limit_scale))
    while [ $SECONDS -lt $until ]; do
        DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 "$xvfb" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# wait_for_wm: waits (60 s at the most, scaled: a busy machine starts the window manager late)
# until the window manager started on the display has taken it over, which it says on the root
# window (_NET_SUPPORTING_WM_CHECK); a window mapped before that is placed and stacked late.
# Fails when the window manager ($wmpid) ended or did not take the display in time. Without
# xprop, a second's wait.
wait_for_wm() {
    if ! command -v xprop >/dev/null; then
        sleep 1
        return 0
    fi
    local until=$((SECONDS + 60 * limit_scale))
    while [ $SECONDS -lt $until ]; do
        DISPLAY=:$number xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
            return 0
        kill -0 "$wmpid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# start_wm: the window manager (openbox) on the display, its process $wmpid (given to the probe
# as KELVARA_WM_PID, for a probe that holds the window manager still), its output in
# $home/wm.log; started again once when it did not take the display. Exits (ending the
# display) when it never does: a probe under no window manager would check what nobody places.
start_wm() {
    local try
    for try in 1 2; do
        HOME=$home DISPLAY=:$number in_own_group openbox >"$home/wm.log" 2>&1 &
        wmpid=$!
        if wait_for_wm; then
            export KELVARA_WM_PID=$wmpid
            return 0
        fi
        echo "the window manager did not take the display (try $try); it said:"
        cat "$home/wm.log"
        echo "the X server ($(ps -o stat= -p $xvfb 2>/dev/null || echo ended)) said:"
        cat "$home/xvfb.log"
        kill "$wmpid" 2>/dev/null
        wait "$wmpid" 2>/dev/null
    done
    kill $xvfb 2>/dev/null
    rm -rf "$home"
    exit 1
}

# end_wm: the window manager ended, let go first should a probe have left it held still (a
# stopped process takes no signal to end until it is let go).
end_wm() {
    [ -n "${wmpid:-}" ] || return 0
    kill -CONT "$wmpid" 2>/dev/null
    kill "$wmpid" 2>/dev/null
}
