#!/bin/sh
# A whole lesson on the real lesson program, as a new child goes through it,
# under a virtual X display with a window manager:
#   sign in with a new first name, level 1, spell the first word right,
#   misspell the second, skip the third, stop and confirm, quit;
# then check the database files.
#   lesson.sh MARVOLIN CONTENT_TOOL HELPER WORK_FOLDER
set -eu

if [ "$#" -ne 4 ]; then
    echo "usage: $0 MARVOLIN CONTENT_TOOL HELPER WORK_FOLDER" >&2
    exit 2
fi
marvolin=$1 tool=$2 helper=$3 work=$4

. "$(dirname "$0")/display.sh"

# Clicks at x, y inside window $1.
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# A fresh sample content folder made by the project's content tool.
rm -rf "$work"
mkdir -p "$work"
"$tool" "$work" --password e2e-only >/dev/null || fail "the content tool failed"

start_window_manager

cd "$work"
"$marvolin" >"$work/marvolin.log" 2>&1 &
pid=$!

# Sign-in, after the splash: a new first name and Enter, then level 1.
signin=$(find_window "Quintara Signin" 60) || fail "no sign-in window"
xdotool windowactivate --sync "$signin" >/dev/null 2>&1 || true
click_in "$signin" 300 72                     # the new-name box
xdotool type --delay 150 "Zelda"
xdotool key Return
click_in "$signin" 215 359                    # the level 1 square

lesson=$(find_window "Quintara 3.0" 60) || fail "no lesson window"
lesson_area "$lesson"
picture="$(( sx + 26 )) $(( sy + 76 )) 280 230"   # the word picture
box0="$(( sx + 23 )) $(( sy + 341 )) 30 36"       # inside letter box 0
xdotool mousemove "$(( sx + 400 ))" "$(( sy + 580 ))"  # the pointer out of the way

shot="$work/picture.png"   # the word picture last seen

# A word is in hand once its picture has come and the boxes are empty: the
# check empties the boxes before it fetches the next word and shows its
# picture. Only whether the picture is there or changed counts, never what
# it shows.
first_word_ready() {
    # shellcheck disable=SC2086
    "$helper" present "$shot" $picture 60 || fail "first word: no word picture"
    # shellcheck disable=SC2086
    "$helper" cleared $box0 60 || fail "first word: the letter boxes were not empty"
}
next_word_ready() {
    # shellcheck disable=SC2086
    "$helper" changed "$shot" $picture 60 || fail "$1: the word picture did not change"
    # shellcheck disable=SC2086
    "$helper" cleared $box0 60 || fail "$1: the letter boxes were not emptied"
}

# The first lesson of a new student starts at the list's second word, bed;
# then come bell and big (level 1 of the sample words, alphabetical).
first_word_ready
xdotool type --delay 250 "bed"
xdotool key Return

next_word_ready "second word"
xdotool type --delay 250 "bel"
xdotool key Return

next_word_ready "third word"
click_in "$lesson" "$(( sx - X + 594 ))" "$(( sy - Y + 189 ))"     # Skip word
next_word_ready "after the skip"

click_in "$lesson" "$(( sx - X + 728 ))" "$(( sy - Y + 189 ))"     # the stop picture
question=$(find_window "TALVO" 60) || fail "no stop question"
# OK: stop. Pressed again while the question stays, in case the key came
# before the question had the keyboard.
start=$(date +%s)
while xdotool search --onlyvisible --name '^TALVO$' >/dev/null 2>&1; do
    [ $(( $(date +%s) - start )) -lt 60 ] || fail "the stop question stayed"
    xdotool windowactivate --sync "$question" >/dev/null 2>&1 || xdotool windowfocus --sync "$question" 2>/dev/null || true
    xdotool key Return
    sleep 1
done

# Back at the sign-in window; the quit picture ends the program.
until_ok 60 sh -c "! xdotool search --onlyvisible --name '^Quintara 3.0\$' >/dev/null" || fail "the lesson did not close"
signin=$(find_window "Quintara Signin" 60) || fail "the sign-in window did not come back"
click_in "$signin" 55 240                     # Bye
until_ok 60 sh -c "! kill -0 $pid" || fail "the program did not end"
wait "$pid" || fail "the program failed: $(cat "$work/marvolin.log")"
pid=""

# bed right, bell misspelt as "bel" (its double l: rule 13, reported in the
# double-consonant slot 12), big skipped. A new row starts at position 1; the
# stop adds 1 right, 1 wrong and 1 skipped; the score is 1 of 2.
"$helper" check "$work" Zelda bell bel 12 4 50
