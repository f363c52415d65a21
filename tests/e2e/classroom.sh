#!/bin/sh
# Both programs in turn on one data folder, with real keys and clicks under
# a virtual X display:
#   1. Kestomar: log in, open the personal-list editor, choose Ben, filter
#      by rule 1, add its first three words, store them for Ben;
#   2. Marvolin: Ben signs in, chooses his personal list, misspells the
#      first word, stops;
#   3. Kestomar: pick Ben; the grid shows the attempt row and its comment
#      button shows the rule text.
# The files are checked after each step. Before the first and after the last,
# Python's sqlite3 module, a client with nothing of ours, checks, reads and
# writes them.
#   classroom.sh KESTOMAR MARVOLIN CONTENT_TOOL LESSON_HELPER STAFF_HELPER CLASS_HELPER WORK_FOLDER
set -eu

if [ "$#" -ne 7 ]; then
    echo "usage: $0 KESTOMAR MARVOLIN CONTENT_TOOL LESSON_HELPER STAFF_HELPER CLASS_HELPER WORK_FOLDER" >&2
    exit 2
fi
kestomar=$1 marvolin=$2 tool=$3 lessonhelper=$4 staffhelper=$5 helper=$6 work=$7

. "$(dirname "$0")/display.sh"
command -v python3 >/dev/null || fail "python3 is not installed (see packages.txt)"
outside="$(cd "$(dirname "$0")" && pwd)/outside_client.py"

export XDG_CONFIG_HOME="$work/config"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

# Where the mouse lands at 0, 0 of window $1: sets ox, oy.
origin() {
    xdotool mousemove --window "$1" 0 0
    eval "$(xdotool getmouselocation --shell)"
    ox=$X oy=$Y
}
at() {
    xdotool mousemove "$(( ox + $1 ))" "$(( oy + $2 ))" click 1
}
login() {
    log="$work/kestomar$1.log"
    "$kestomar" >"$log" 2>&1 &
    pid=$!
    staff_login teacher e2e-pw
}

rm -rf "$work"
mkdir -p "$work/config"
"$tool" "$work" --password e2e-pw >/dev/null || fail "the content tool failed"
python3 "$outside" "$work" || fail "another SQLite client cannot use the files the content tool made"
start_window_manager
cd "$work"

# 1. The personal list, stored for Ben.
login 1
xdotool key alt+s
sleep 0.5
xdotool key c
editor=$(find_window "Students Personal List" 60) || fail "no personal-list editor"
xdotool windowactivate --sync "$editor" >/dev/null 2>&1 || true
origin "$editor"
at 200 51                      # the student box's text field
xdotool key Down               # Anna, then Ben
sleep 0.5
at 22 12                       # Filter
sleep 0.5
xdotool key Down Right Return  # Show Only words for Rule, 1 - Short vowel sound
sleep 0.5
for downs in 0 1 2; do
    at 720 100                 # the master list's first word
    i=0
    while [ "$i" -lt "$downs" ]; do xdotool key Down; i=$(( i + 1 )); done
    at 561 258                 # <== Add to List <==
    sleep 0.3
done
at 137 114                     # SAVE this list for selected Student
sleep 1
xdotool key Escape
until_ok 30 gone "Students Personal List" || fail "Esc did not close the editor"
leave_staff
"$helper" stored "$work" || fail "step 1: the stored list is not as expected"
word=$("$helper" word "$work")
typed=$(echo "$word" | sed 's/.$//')

# 2. Ben's lesson on his personal list.
log="$work/marvolin.log"
"$marvolin" >"$log" 2>&1 &
pid=$!
signin=$(find_window "Quintara Signin" 60) || fail "no sign-in window"
xdotool windowactivate --sync "$signin" >/dev/null 2>&1 || true
xdotool mousemove --window "$signin" 300 72 click 1
xdotool type --delay 150 "Ben"
xdotool key Return
sleep 1
xdotool mousemove --window "$signin" 424 359 click 1   # the personal-list picture
lesson=$(find_window "Quintara 3.0" 60) || fail "no lesson window"
until_ok 20 xdotool getwindowgeometry "$lesson" >/dev/null || fail "no lesson geometry"
eval "$(xdotool getwindowgeometry --shell "$lesson")"
origin "$lesson"
sx=$(( ox + (WIDTH > 800 ? (WIDTH - 800) / 2 : 0) ))
sy=$(( oy + (HEIGHT > 600 ? (HEIGHT - 600) / 2 : 0) ))
picture="$(( sx + 26 )) $(( sy + 76 )) 280 230"
box0="$(( sx + 23 )) $(( sy + 341 )) 30 36"
xdotool mousemove "$(( sx + 400 ))" "$(( sy + 580 ))"
shot="$work/picture.png"
# shellcheck disable=SC2086
"$lessonhelper" present "$shot" $picture 60 || fail "first word: no word picture"
# shellcheck disable=SC2086
"$lessonhelper" cleared $box0 60 || fail "first word: the letter boxes were not empty"
xdotool type --delay 250 "$typed"
xdotool key Return
# shellcheck disable=SC2086
"$lessonhelper" changed "$shot" $picture 60 || fail "the next word did not come"
# shellcheck disable=SC2086
"$lessonhelper" cleared $box0 60 || fail "the next word: the letter boxes were not emptied"
# The stop picture, clicked again until its question comes.
start=$(date +%s)
question=""
while [ -z "$question" ]; do
    [ $(( $(date +%s) - start )) -lt 60 ] || fail "no stop question"
    xdotool mousemove --window "$lesson" "$(( sx - ox + 728 ))" "$(( sy - oy + 189 ))" click 1
    question=$(find_window "TALVO" 5) || question=""
done
press_until_gone TALVO "$question" 60 || fail "the stop question stayed"
until_ok 60 gone "Quintara 3.0" || fail "the lesson did not close"
signin=$(find_window "Quintara Signin" 60) || fail "the sign-in window did not come back"
xdotool mousemove --window "$signin" 55 240 click 1    # Bye
until_ok 60 sh -c "! kill -0 $pid" || fail "the lesson program did not end"
wait "$pid" || fail "the lesson program failed"
pid=""
"$helper" attempt "$work" "$word" "$typed" || fail "step 2: the attempt row is not as expected"
comment=$("$helper" comment "$work")
ruletext=$("$helper" ruletext "$work")

# 3. Ben's attempt in the staff grid, and its rule text.
login 2
origin "$main"
at 40 77                       # the picker: Carlos Garcia, then Ben Jones
xdotool key Down
sleep 1
press_first_comment_button
"$staffhelper" clipboard 20 "$comment" "__________________________________________" "$ruletext" \
    || fail "step 3: the box did not show the comment and its rule text"
press_until_gone Fendaloy "$box" 30 || fail "the rule-text box stayed"
leave_staff
"$helper" attempt "$work" "$word" "$typed" || fail "step 3: the attempt row changed"
python3 "$outside" "$work" || fail "another SQLite client cannot use the files the programs wrote"
echo "e2e: classroom passed"
