#!/bin/sh
# SIGTERM and SIGINT end the real programs in order, under a virtual X
# display: the lesson program once at the sign-in window and once with a
# lesson open; the staff program once at its login window and once with its
# main window open. Each time the program must close its windows and exit by itself
# with status 0 (a program killed by the signal exits 128 + its number).
#   signals.sh MARVOLIN KESTOMAR CONTENT_TOOL WORK_FOLDER
set -eu

if [ "$#" -ne 4 ]; then
    echo "usage: $0 MARVOLIN KESTOMAR CONTENT_TOOL WORK_FOLDER" >&2
    exit 2
fi
marvolin=$1 kestomar=$2 tool=$3 work=$4

. "$(dirname "$0")/display.sh"

rm -rf "$work"
mkdir -p "$work"
"$tool" "$work" --password e2e-only >/dev/null || fail "the content tool failed"
start_window_manager
cd "$work"
log="$work/marvolin.log"

# Sends signal $1 and waits for the program to end by itself.
ends_on() {
    kill "-$1" "$pid"
    if ! until_ok 60 sh -c "! kill -0 $pid"; then
        # What the program was doing, and what it still shows.
        xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
        if command -v gdb >/dev/null; then gdb -batch -p "$pid" -ex "thread apply all bt" >&2 2>&1 || true; fi
        fail "SIG$1 did not end the program"
    fi
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "after SIG$1 the program exited with status $status"
}

"$marvolin" >"$log" 2>&1 &
pid=$!
find_window "Quintara Signin" 60 >/dev/null || fail "no sign-in window"
ends_on TERM

"$marvolin" >"$log" 2>&1 &
pid=$!
signin=$(find_window "Quintara Signin" 60) || fail "no sign-in window"
xdotool windowactivate --sync "$signin" >/dev/null 2>&1 || true
xdotool mousemove --window "$signin" 300 72 click 1   # the new-name box
xdotool type --delay 150 "Zelda"
xdotool key Return
xdotool mousemove --window "$signin" 215 359 click 1  # the level 1 square
find_window "Quintara 3.0" 60 >/dev/null || fail "no lesson window"
ends_on INT

# The staff program, without saved login settings or a secret store.
export XDG_CONFIG_HOME="$work/config"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
mkdir -p "$work/config"
log="$work/kestomar.log"

"$kestomar" >"$log" 2>&1 &
pid=$!
find_window "Quintara Administration Login" 60 >/dev/null || fail "no login window"
ends_on TERM

"$kestomar" >"$log" 2>&1 &
pid=$!
staff_login teacher e2e-only
ends_on INT
