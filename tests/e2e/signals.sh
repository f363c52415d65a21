#!/bin/sh
# SIGTERM and SIGINT end the real programs in order, under a virtual X
# display: the lesson program once at the sign-in window and once with a
# lesson open; the staff program once at its login window and once with its
# main window open; the sound recorder once idle and once recording. Each
# time the program must close its windows and exit by itself with status 0
# (a program killed by the signal exits 128 + its number).
#   signals.sh MARVOLIN KESTOMAR RECORDER CONTENT_TOOL WORK_FOLDER
set -eu

if [ "$#" -ne 5 ]; then
    echo "usage: $0 MARVOLIN KESTOMAR RECORDER CONTENT_TOOL WORK_FOLDER" >&2
    exit 2
fi
marvolin=$1 kestomar=$2 recorder=$3 tool=$4 work=$5

. "$(dirname "$0")/display.sh"

rm -rf "$work"
mkdir -p "$work"
"$tool" "$work" --password e2e-only >/dev/null || fail "the content tool failed"
start_window_manager
cd "$work"
log="$work/marvolin.log"

"$marvolin" >"$log" 2>&1 &
pid=$!
find_window "Quintara Signin" 60 >/dev/null || fail "no sign-in window"
ends_on TERM

"$marvolin" >"$log" 2>&1 &
pid=$!
sign_in_new_child Zelda 215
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

# The sound recorder, on SDL's disk driver so that it has a capture device
# (reading silence from a file): once idle, once while it records.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN="$work/capture.raw" SDL_DISKAUDIOFILE="$work/played.raw"
head -c 1000000 /dev/zero >"$work/capture.raw"
log="$work/recorder.log"

"$recorder" "$work/word.wav" >"$log" 2>&1 &
pid=$!
find_window "Sound Recorder - word.wav" 60 >/dev/null || fail "no recorder window"
ends_on TERM

"$recorder" "$work/word.wav" >"$log" 2>&1 &
pid=$!
rec=$(find_window "Sound Recorder - word.wav" 60) || fail "no recorder window"
xdotool windowactivate --sync "$rec" >/dev/null 2>&1 || true
xdotool key alt+r
until_ok 30 sh -c "xdotool search --onlyvisible --name '^Sound Recorder - word.wav\$' >/dev/null" || fail "the recorder window went"
ends_on INT
[ ! -e "$work/word.wav" ] || fail "the recorder wrote a file it was not told to save"
