#!/usr/bin/env bash
# Runs a probe (its path is the argument) on its own Xvfb display with a home of its
# own. Exit 77 (a skip) when Xvfb or xdotool is missing.
set -u
probe=$1
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages xvfb and xdotool)"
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
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime DISPLAY=:$number QT_QPA_PLATFORM=xcb KELVARA_AUDIO=null \
    timeout 90 "$probe"
status=$?
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
rm -rf "$home"
exit $status
