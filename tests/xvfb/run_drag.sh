#!/usr/bin/env bash
# Runs a probe (its path is the argument) on its own Xvfb display with a home of its
# own; with --wm first, under a window manager (openbox). Exit 77 (a skip) when Xvfb,
# xdotool or the window manager is missing.
set -u
wm=""
if [ "${1:-}" = "--wm" ]; then
    wm=openbox
    shift
fi
probe=$1
for tool in Xvfb xdotool $wm; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb, xdotool and openbox)"
        exit 77
    fi
done
home=$(mktemp -d)
fifo="$home/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 number <"$fifo" || { echo "Xvfb did not start"; kill $xvfb 2>/dev/null; exit 1; }
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
wmpid=""
if [ -n "$wm" ]; then
    DISPLAY=:$number HOME=$home "$wm" >/dev/null 2>&1 &
    wmpid=$!
    sleep 1
fi
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime DISPLAY=:$number QT_QPA_PLATFORM=xcb KELVARA_AUDIO=null \
    timeout 90 "$probe"
status=$?
[ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
rm -rf "$home"
exit $status
