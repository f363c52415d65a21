#!/bin/sh
# Real SIGTERM and SIGINT while a program waits at a message box or while a
# window holds a row that cannot be saved, under a virtual X display. Nobody
# answers a box once the program closes on a signal, so it gives its safe
# answer:
#  - at the delete question of the users, students and words windows the row
#    stays (in the users window it is the only staff login);
#  - at the lesson's stop question nothing is stopped: no progress is saved.
# A signal while a new student lacks its grade, or while the only staff
# login's password box is emptied, ends the staff program within a second;
# the file holds no half row and keeps the password, and standard error has
# one line naming what was dropped.
#   signal_questions.sh MARVOLIN KESTOMAR CONTENT_TOOL LESSON_HELPER SQL_EXEC WORK_FOLDER
set -eu

if [ "$#" -ne 6 ]; then
    echo "usage: $0 MARVOLIN KESTOMAR CONTENT_TOOL LESSON_HELPER SQL_EXEC WORK_FOLDER" >&2
    exit 2
fi
marvolin=$1 kestomar=$2 tool=$3 helper=$4 sql=$5 work=$6

. "$(dirname "$0")/display.sh"

# The staff program without saved login settings or a secret store.
export XDG_CONFIG_HOME="$work/config"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
rm -rf "$work"
mkdir -p "$work/config"
start_window_manager
data="$work/data"

# A fresh sample folder; the program runs in it.
fresh_folder() {
    cd "$work"
    rm -rf "$data"
    "$tool" "$data" --password e2e-only >/dev/null || fail "the content tool failed"
    cd "$data"
}

# One query on file $1 of the folder; its rows on standard output.
query() {
    "$sql" "$data/$1" "$2" 2>/dev/null || fail "cannot read $1"
}

# Logs in and opens the record window named $2 with menu key $1 of Staff
# Functions; leaves its id in window.
open_record_window() {
    log="$work/kestomar.log"
    "$kestomar" >"$log" 2>&1 &
    pid=$!
    staff_login teacher e2e-only
    open_staff_window "$1" "$2"
}

# Signal $1 while the delete question of the window named $3 (menu key $2,
# question title $4) waits; the table $6 of file $5 must keep its rows.
delete_question() {
    fresh_folder
    # The first student's personal list would make the database refuse
    # the delete whatever the answer.
    query orlendy.mdb "DELETE FROM StudentsPersonalList" >/dev/null
    before=$(query "$5" "SELECT count(*) FROM $6")
    open_record_window "$2" "$3"
    xdotool key alt+d
    find_window "$4" 30 >/dev/null || fail "no delete question in $3"
    ends_on "$1"
    after=$(query "$5" "SELECT count(*) FROM $6")
    [ "$after" = "$before" ] || fail "SIG$1 at the delete question of $3 deleted a row: $before rows, now $after"
}

delete_question TERM u "Users" "Delete User Record" orlendy.mdb users
delete_question INT s "Students" "Delete student Record" orlendy.mdb Ravelkin
delete_question TERM w "Quintara Word Maintenance" "Delete words Record" words.mdb words

# Signal $1 while the record window holds boxes that fail its checks: the
# program ends within a second, query $2 on orlendy.mdb gives what it gave
# before (in before), and standard error has the line $3 once.
ends_dropping() {
    signalled=$(date +%s%N)
    kill "-$1" "$pid"
    until_ok 60 sh -c "! kill -0 $pid" || fail "SIG$1 did not end the program while boxes failed the checks"
    took=$(( ($(date +%s%N) - signalled) / 1000000 ))
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "after SIG$1 the program exited with status $status"
    echo "e2e: the program ended $took ms after SIG$1"
    [ "$took" -le 1000 ] || fail "SIG$1 took $took ms to end the program"
    [ "$(query orlendy.mdb "$2")" = "$before" ] || fail "SIG$1 stored a row that fails its checks"
    [ "$(grep -c -F "$3" "$log" || true)" -eq 1 ] || fail "standard error does not have once: $3"
}

# A new student with a first name but no grade: Add (the focus runs from the
# id box through the six boxes to it), then the name.
fresh_folder
rows="SELECT * FROM Ravelkin"
before=$(query orlendy.mdb "$rows")
open_record_window s "Students"
xdotool key Tab Tab Tab Tab Tab Tab Tab space
xdotool type --delay 100 "Hal"
ends_dropping TERM "$rows" 'Students: dropped the new row FirstName "Hal": grade must be entered (K - 12)'

# The only staff login with its password box emptied: it keeps its password.
fresh_folder
rows="SELECT * FROM users"
before=$(query orlendy.mdb "$rows")
open_record_window u "Users"
xdotool key Tab ctrl+a BackSpace
ends_dropping INT "$rows" 'Users: dropped the changes typed into the row UserID "teacher": Password must be entered'

# The lesson: a new child, level 1, one word skipped, then the stop question.
fresh_folder
log="$work/marvolin.log"
"$marvolin" >"$log" 2>&1 &
pid=$!
sign_in_new_child Zelda 215
lesson=$(find_window "Quintara 3.0" 60) || fail "no lesson window"
lesson_area "$lesson"
picture="$(( sx + 26 )) $(( sy + 76 )) 280 230"
xdotool mousemove "$(( sx + 400 ))" "$(( sy + 580 ))"
# shellcheck disable=SC2086
"$helper" present "$work/picture.png" $picture 60 || fail "first word: no word picture"
position=$(query orlendy.mdb "SELECT CurrentPosition FROM StudentSubject JOIN Ravelkin USING (StudentID)
                              WHERE FirstName = 'Zelda'")
[ -n "$position" ] || fail "no progress row for the new child"
xdotool mousemove "$(( sx + 594 ))" "$(( sy + 189 ))" click 1   # Skip word
# shellcheck disable=SC2086
"$helper" changed "$work/picture.png" $picture 60 || fail "the skip did not move on"
xdotool mousemove "$(( sx + 728 ))" "$(( sy + 189 ))" click 1   # the stop picture
find_window "TALVO" 60 >/dev/null || fail "no stop question"
ends_on INT
now=$(query orlendy.mdb "SELECT CurrentPosition FROM StudentSubject JOIN Ravelkin USING (StudentID)
                         WHERE FirstName = 'Zelda'")
[ "$now" = "$position" ] || fail "SIGINT at the stop question stopped the lesson: position $position, now $now"
echo "e2e: signals at questions passed"
