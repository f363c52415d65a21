#!/bin/sh
# A teacher's recording reaches the child, end to end, under a virtual X
# display with a window manager. In the staff program's words window,
# "Record Word" on "bed" starts the sound recorder, which records from SDL's
# disk audio driver and saves bed.wav into the data folder. Then the lesson
# presents bed to a new child, and the file it opens for the word's sound is
# that recording, not the sample's sounds/bed.wav.
#   recording.sh KESTOMAR MARVOLIN CONTENT_TOOL HELPER WORK_FOLDER
set -eu

if [ "$#" -ne 5 ]; then
    echo "usage: $0 KESTOMAR MARVOLIN CONTENT_TOOL HELPER WORK_FOLDER" >&2
    exit 2
fi
kestomar=$1 marvolin=$2 tool=$3 helper=$4 work=$5

. "$(dirname "$0")/display.sh"

recorder=""
watcher=""
finish() {
    [ -n "$recorder" ] && kill -9 "$recorder" 2>/dev/null || true
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null || true
    cleanup
}
trap finish EXIT

export XDG_CONFIG_HOME="$work/config"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

size_over() {
    [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt "$2" ]
}

rm -rf "$work"
mkdir -p "$work/config"
"$tool" "$work" --password e2e-pw >/dev/null || fail "the content tool failed"
[ -f "$work/sounds/bed.wav" ] && [ ! -e "$work/bed.wav" ] || fail "the sample folder is not as expected"
# What the disk driver's capture device hears: a second of noise.
head -c 44100 /dev/urandom >"$work/capture.raw"

start_window_manager
cd "$work"

# The staff program, and the recorder it starts, on the disk driver.
log="$work/kestomar.log"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN="$work/capture.raw" SDL_DISKAUDIOFILE="$work/playback.raw" \
    "$kestomar" >"$log" 2>&1 &
pid=$!
staff_login teacher e2e-pw

# Staff Functions, View/Update Wordlist; the search box has the focus.
open_staff_window w "Quintara Word Maintenance"
words=$window
xdotool type --delay 100 "bed"
sleep 0.5
xdotool key alt+r
rec=$(find_window "Sound Recorder - bed.wav" 30) || fail "Record Word started no recorder"
recorder=$(xdotool getwindowpid "$rec")
[ -f "$work/bed.wav" ] || fail "Record Word made no bed.wav in the data folder"

# Record, Stop and Save by their access keys.
xdotool windowactivate --sync "$rec" >/dev/null 2>&1 || true
until_ok 20 active "$rec" || fail "the recorder did not take the keyboard"
xdotool key alt+r
sleep 2
xdotool key alt+s
sleep 0.5
xdotool key alt+v
until_ok 20 size_over "$work/bed.wav" 10000 || fail "the recorder saved no sound into bed.wav"
[ "$(head -c 4 "$work/bed.wav")" = "RIFF" ] || fail "bed.wav is no WAV file"
xdotool key alt+F4
until_ok 20 sh -c "! kill -0 $recorder" || fail "the recorder did not close"
recorder=""

# Esc closes the words window, File, Exit the program.
until_ok 20 gone "Sound Recorder - bed.wav" || fail "the recorder's window stayed"
xdotool windowactivate --sync "$words" >/dev/null 2>&1 || true
until_ok 20 active "$words" || fail "the words window did not take the keyboard back"
xdotool key Escape
until_ok 30 gone "Quintara Word Maintenance" || fail "the words window stayed"
leave_staff

# The lesson, with every file opened in the data folder and its sounds noted.
"$helper" opened "$work/opened.txt" "$work" "$work/sounds" &
watcher=$!
until_ok 20 test -f "$work/opened.txt" || fail "the file watch did not start"
log="$work/marvolin.log"
"$marvolin" >"$log" 2>&1 &
pid=$!

# A new first name at level 1: the first word presented is bed.
sign_in_new_child Zelda 215
find_window "Quintara 3.0" 60 >/dev/null || fail "no lesson window"

until_ok 60 grep -q '/bed\.wav$' "$work/opened.txt" || fail "the lesson opened no sound of bed: $(cat "$work/opened.txt")"
grep -qx "$work/bed.wav" "$work/opened.txt" || fail "the lesson did not open the recording: $(cat "$work/opened.txt")"
! grep -qx "$work/sounds/bed.wav" "$work/opened.txt" || fail "the lesson opened the sample's sound of bed"

kill "$pid"
until_ok 60 sh -c "! kill -0 $pid" || fail "the lesson did not end on SIGTERM"
pid=""
echo "e2e: the lesson plays the staff program's recording"
