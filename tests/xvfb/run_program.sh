#!/usr/bin/env bash
# Runs a command (the arguments) on its own Xvfb display under a window manager (openbox),
# with a PulseAudio server of its own whose null sink "listen" is the default output, in a
# fresh home, as a new user's desktop would be (its MIDI service with no device plugged in:
# KELVARA_MIDI=null). The command is given 1400 s, or KELVARA_RUN_LIMIT seconds, times
# KELVARA_PROBE_LIMIT_SCALE (set under the sanitizers), and is killed 10 s after that if it does
# not end on the signal. Exit 77 (a skip) when a tool is missing.
set -u
. "$(dirname "$0")/display.sh"
need_tools "xvfb, xdotool, openbox, pulseaudio, pulseaudio-utils and ffmpeg" \
    Xvfb xdotool openbox pulseaudio pactl parec ffmpeg
start_display 1440x900x24
unset PULSE_SERVER
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime DBUS_SESSION_BUS_ADDRESS=$no_session_bus PULSE_RUNTIME_PATH=$home/runtime/pulse \
    DISPLAY=:$number QT_QPA_PLATFORM=xcb KELVARA_MIDI=null
start_wm
in_own_group pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit \
    --load="module-null-sink sink_name=listen rate=48000" --load=module-native-protocol-unix \
    >"$home/pulse.log" 2>&1 &
pulse=$!
# The sound server answers once it is up: 30 s at the most (scaled), for a busy machine.
until=$((SECONDS + 30 * limit_scale))
while [ $SECONDS -lt $until ] && ! pactl info >/dev/null 2>&1; do sleep 0.2; done
pactl set-default-sink listen || { echo "PulseAudio did not start"; cat "$home/pulse.log"; }
sleep 1
timeout --kill-after=10 "$((${KELVARA_RUN_LIMIT:-1400} * ${KELVARA_PROBE_LIMIT_SCALE:-1}))" "$@"
status=$?
end_wm
kill $pulse 2>/dev/null
kill $xvfb 2>/dev/null
wait $wmpid $pulse $xvfb 2>/dev/null
rm -rf "$home"
exit $status
