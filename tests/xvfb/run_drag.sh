#!/usr/bin/env bash
# Runs a probe (its path is the argument) on its own Xvfb display with a home of its
# own; with --wm first, under a window manager (openbox). Exit 77 (a skip) when Xvfb,
# xdotool or the window manager is missing. The probe is ended after KELVARA_PROBE_LIMIT
# seconds (90 unless its test gives another), times KELVARA_PROBE_LIMIT_SCALE (the sanitizer
# build's tests set it: the program runs several times slower there); one that does not end
# on that signal is killed 10 s later, so that it spins on no core for the rest of the run.
set -u
wm=""
if [ "${1:-}" = "--wm" ]; then
    wm=openbox
    shift
fi
probe=$1
. "$(dirname "$0")/display.sh"
need_tools "xvfb, xdotool and openbox" Xvfb xdotool $wm
start_display 1280x900x24
wmpid=""
if [ -n "$wm" ]; then
    start_wm
fi
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/runtime DBUS_SESSION_BUS_ADDRESS=$no_session_bus DISPLAY=:$number QT_QPA_PLATFORM=xcb KELVARA_AUDIO=null KELVARA_MIDI=null \
    timeout --kill-after=10 "$((${KELVARA_PROBE_LIMIT:-90} * ${KELVARA_PROBE_LIMIT_SCALE:-1}))" "$probe"
status=$?
# A probe that ended abnormally after sending the program's error output to a file of its
# home (an abort's message is written there) shows what it held before the home goes.
if [ $status -ne 0 ] && [ -s "$home/errors.txt" ]; then
    echo "the end of the program's error output:"
    tail -n 40 "$home/errors.txt"
fi
end_wm
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
rm -rf "$home"
exit $status
