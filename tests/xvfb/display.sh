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

# start_display SIZE: a fresh home ($home) with a private runtime folder, and an Xvfb display
# of that size (its number $number, its process $xvfb). Exits when Xvfb does not start.
# $no_session_bus is the session bus address the program under test is given: a socket nobody
# listens on, so that it runs with no session bus as before, but without the D-Bus library
# forking from its thread to start a bus (no dbus-launch here): under the sanitizers such a
# child could hang in the allocator, spinning on a core while the program's first bus call
# waited on it.
start_display() {
    home=$(mktemp -d)
    local fifo="$home/display"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 20 number <"$fifo" || {
        echo "Xvfb did not start"
        kill $xvfb 2>/dev/null
        exit 1
    }
    rm -f "$fifo"
    mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
    no_session_bus="unix:path=$home/runtime/no-session-bus"
}

# wait_for_wm: waits (60 s at the most: a busy machine starts the window manager late) until
# the window manager started on the display has taken it over, which it says on the root
# window (_NET_SUPPORTING_WM_CHECK); a window mapped before that is placed and stacked late.
# Fails when the window manager ($wmpid) ended or did not take the display in time. Without
# xprop, a second's wait.
wait_for_wm() {
    if ! command -v xprop >/dev/null; then
        sleep 1
        return 0
    fi
    local until=$((SECONDS + 60))
    while [ $SECONDS -lt $until ]; do
        DISPLAY=:$number xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
            return 0
        kill -0 "$wmpid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# start_wm: the window manager (openbox) on the display, its process $wmpid, its output in
# $home/wm.log; started again once when it did not take the display. Exits (ending the
# display) when it never does: a probe under no window manager would check what nobody places.
start_wm() {
    local try
    for try in 1 2; do
        HOME=$home DISPLAY=:$number openbox >"$home/wm.log" 2>&1 &
        wmpid=$!
        wait_for_wm && return 0
        echo "the window manager did not take the display (try $try); it said:"
        cat "$home/wm.log"
        kill "$wmpid" 2>/dev/null
        wait "$wmpid" 2>/dev/null
    done
    kill $xvfb 2>/dev/null
    rm -rf "$home"
    exit 1
}
