#!/bin/sh
# The staff program end to end, under a virtual X display with a window
# manager: log in with real keys, pick a student who has misspelt words,
# type a new saved position, press the comment button and read the box,
# leave by File, Exit; then check the database file.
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

# File, Exit by their access keys: the position is written as the window
# closes, and the program ends.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key alt+f
sleep 0.5
xdotool key x
until_ok 60 sh -c "! kill -0 $pid" || fail "the program did not end"
wait "$pid" || fail "the program failed"
pid=""

"$helper" check "$work" 7 || fail "the database file is not as expected"
echo "e2e: staff program passed"
