#!/usr/bin/env bash
# Starts and quits the program (its path is the argument) six times on its own Xvfb display
# under a window manager (openbox), with a home of its own, as a new user would. Each run
# waits for the main window, reads where the window system put its content, and quits it
# through SIGTERM (the main window's close path). The content frame must be the same on every
# run, with the title bar on screen, and the saved frame (settings 3100 and 3101) must not
# move from one run to the next. Exit 77 (a skip) when Xvfb, xdotool or openbox is missing.
set -u
program=$1
. "$(dirname "$0")/display.sh"
need_tools "xvfb, xdotool and openbox" Xvfb xdotool openbox
start_display 1440x900x24
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime DBUS_SESSION_BUS_ADDRESS=$no_session_bus DISPLAY=:$number QT_QPA_PLATFORM=xcb KELVARA_AUDIO=null KELVARA_MIDI=null
start_wm

# The saved value of one setting, found in whichever file the program keeps its defaults in.
saved() {
    grep -rhoE "^\"?$1\"?=.*" "$home/config" "$home/Library" 2>/dev/null | head -n 1 | sed 's/^[^=]*=//'
}

# The main window: the program's visible window at least 800 wide (the splash and wait
# windows carry the same title); waits up to 30 s (scaled) for it.
main_window() {
    for _ in $(seq $((60 * limit_scale))); do
        for w in $(xdotool search --onlyvisible --name '^Kelvara$' 2>/dev/null); do
            width=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
            if [ "${width:-0}" -ge 800 ]; then
                echo "$w"
                return
            fi
        done
        sleep 0.5
    done
}

status=0
first=""
for run in 1 2 3 4 5 6; do
    timeout --kill-after=10 $((60 * limit_scale)) "$program" >"$home/run$run.log" 2>&1 &
    pid=$!
    window=$(main_window)
    if [ -z "$window" ]; then
        echo "run $run: the main window did not appear"
        status=1
        kill -TERM $pid 2>/dev/null
        wait $pid 2>/dev/null
        break
    fi
    sleep 3
    geometry=$(xdotool getwindowgeometry "$window" | grep Position | sed 's/ (screen.*//;s/.*Position: //')
    kill -TERM $pid
    wait $pid
    code=$?
    frame="$(saved 3100),$(saved 3101)"
    echo "run $run: content at $geometry, saved frame $frame, exit $code"
    [ "$code" -eq 0 ] || status=1
    top=${geometry#*,}
    [ "${top:-0}" -ge 10 ] || { echo "run $run: the title bar is off the screen"; status=1; }
    if [ -z "$first" ]; then
        first="$geometry $frame"
    elif [ "$geometry $frame" != "$first" ]; then
        echo "run $run: the window moved (first run: $first)"
        status=1
    fi
done
[ $status -eq 0 ] || { echo "--- last run's output"; tail -n 30 "$home/run$run.log"; }
end_wm
kill $xvfb 2>/dev/null
wait $wmpid $xvfb 2>/dev/null
rm -rf "$home"
exit $status
