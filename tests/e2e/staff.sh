#!/bin/sh
# The staff program end to end, under a virtual X display with a window
# manager: log in with real keys, pick a student who has misspelt words,
# type a new saved position, press the comment button and read the box, add
# a student in the students window and a word in the words window, leave by
# File, Exit; then check the database files.
#   staff.sh KESTOMAR CONTENT_TOOL HELPER WORK_FOLDER
set -eu

if [ "$#" -ne 4 ]; then
    echo "usage: $0 KESTOMAR CONTENT_TOOL HELPER WORK_FOLDER" >&2
    exit 2
fi
kestomar=$1 tool=$2 helper=$3 work=$4

. "$(dirname "$0")/display.sh"

# No saved login settings and no secret store: the login boxes open empty.
export XDG_CONFIG_HOME="$work/config"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
log="$work/kestomar.log"

# A fresh sample content folder made by the project's content tool, and a
# history of misspelt words for Ben Jones.
rm -rf "$work"
mkdir -p "$work/config"
"$tool" "$work" --password e2e-pw >/dev/null || fail "the content tool failed"
"$helper" seed "$work" || fail "could not seed the history"

start_window_manager

cd "$work"
"$kestomar" >"$log" 2>&1 &
pid=$!

# The login: the user name, Tab, the password, Enter.
staff_login teacher e2e-pw
# The window's inner area on the screen: where the mouse lands at its 0, 0;
# the menu bar's height is found from where the picker's text box lies.
xdotool mousemove --window "$main" 0 0
eval "$(xdotool getmouselocation --shell)"
ox=$X oy=$Y

# The picker shows the first of the sorted list, Carlos Garcia; Down picks
# the next, Ben Jones. Tab leads to the position box.
xdotool mousemove "$(( ox + 40 ))" "$(( oy + 24 + 53 ))" click 1
xdotool key Down
sleep 0.5
xdotool key Tab ctrl+a
xdotool type --delay 100 "7"

# The Comment cell's button of the first row (jumped).
press_first_comment_button
"$helper" clipboard 20 "3 - Misused ED or ING ending, " "__________________________________________" \
    "Rule 3: ED and ING endings" || fail "the box did not show the comment and rule 3's text"
start=$(date +%s)
while ! gone "Fendaloy"; do
    [ $(( $(date +%s) - start )) -lt 30 ] || fail "the rule-text box stayed"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key Return
    sleep 0.5
done

# Staff Functions, View/Update Students: the focus runs from the id box
# through the six boxes to Add; Add puts it in the first-name box. The K
# typed into the grade box is swallowed. Update saves, Esc presses Exit.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
open_staff_window s "Students"
students=$window
xdotool key Tab Tab Tab Tab Tab Tab Tab space
xdotool type --delay 100 "Zoe"
xdotool key Tab Tab
xdotool type --delay 100 "Quill"
xdotool key Tab
xdotool type --delay 100 "7"
xdotool key Tab
xdotool type --delay 100 "K4"
xdotool key alt+u
"$helper" added "$work" 20 student || fail "the new student was not saved"
xdotool key Escape
until_ok 30 gone "Students" || fail "the students window stayed"

# Staff Functions, View/Update Wordlist: the focus runs from the search box
# through the word's boxes to Add New word, which puts it in the word box;
# Tab leads to the level box. (A button's access key clicks it only a moment
# later, so the keys typed next could still land in the search box.)
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
open_staff_window w "Quintara Word Maintenance"
words=$window
xdotool key Tab Tab Tab Tab Tab Tab Tab space
xdotool type --delay 100 "quokka"
xdotool key Tab
xdotool type --delay 100 "2"
xdotool key alt+u
"$helper" added "$work" 20 word || fail "the new word was not saved"
xdotool key Escape
until_ok 30 gone "Quintara Word Maintenance" || fail "the words window stayed"

# File, Exit by their access keys: the position is written as the window
# closes, and the program ends.
leave_staff

"$helper" check "$work" 7 || fail "the database file is not as expected"
echo "e2e: staff program passed"
