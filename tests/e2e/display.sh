# Shared by the end-to-end scripts, sourced as they start: they run again
# under a virtual X display, and find their windows by polling, never by
# fixed waits. A script sets pid (its program) and wm (the window manager);
# both are ended when it exits. fail prints the file named by log, if any.
for needed in Xvfb openbox xdotool; do
    command -v "$needed" >/dev/null || { echo "e2e: $needed is not installed (see packages.txt)" >&2; exit 1; }
done

pid=""
wm=""
log=""
xserver=""
xdir=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
    [ -n "$xdir" ] && rm -rf "$xdir"
}
trap cleanup EXIT

# A display of our own. Xvfb picks a free number itself and writes it once
# it accepts clients, so several tests can start displays at the same moment
# (choosing the number by looking for lock files races).
xdir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$xdir/display" >"$xdir/log" 2>&1 &
xserver=$!
xstart=$(date +%s)
until [ -s "$xdir/display" ]; do
    if ! kill -0 "$xserver" 2>/dev/null || [ $(( $(date +%s) - xstart )) -ge 60 ]; then
        echo "e2e: the virtual display did not start" >&2
        cat "$xdir/log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$xdir/display")
export DISPLAY

export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

fail() {
    echo "e2e: $*" >&2
    if [ -n "$log" ] && [ -f "$log" ]; then cat "$log" >&2; fi
    exit 1
}

# Polls until the command succeeds, for at most $1 seconds.
until_ok() {
    limit=$1
    shift
    start=$(date +%s)
    until "$@" 2>/dev/null; do
        [ $(( $(date +%s) - start )) -lt "$limit" ] || return 1
        sleep 0.2
    done
}

# The id of the visible window whose name is exactly $1, waiting up to $2 s.
find_window() {
    found=""
    start=$(date +%s)
    while [ -z "$found" ]; do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && break
        [ $(( $(date +%s) - start )) -lt "$2" ] || return 1
        sleep 0.2
    done
    echo "$found"
}

# Sends signal $1 to the program and waits for it to end by itself (at most
# 60 s) with status 0; a program killed by the signal exits 128 + its
# number.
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

# The lesson window $1 is laid out for 800 x 600 and centred in the window:
# sets sx, sy to where that layout's 0, 0 lies on the screen.
lesson_area() {
    until_ok 20 xdotool getwindowgeometry "$1" >/dev/null || fail "no lesson geometry"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    # The window's inner area on the screen: where the mouse lands at its 0, 0.
    xdotool mousemove --window "$1" 0 0
    eval "$(xdotool getmouselocation --shell)"
    sx=$(( X + (WIDTH > 800 ? (WIDTH - 800) / 2 : 0) ))
    sy=$(( Y + (HEIGHT > 600 ? (HEIGHT - 600) / 2 : 0) ))
}

# Starts the window manager and waits until it answers. On a machine busy
# with a whole test run it can miss its start, so one that has not answered
# after 20 s is started again, three times at most; its own output is shown
# when it never answers.
start_window_manager() {
    for try in 1 2 3; do
        openbox >"$xdir/openbox.log" 2>&1 &
        wm=$!
        until_ok 20 xdotool get_num_desktops >/dev/null && return 0
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
        echo "e2e: the window manager did not answer (try $try)" >&2
        cat "$xdir/openbox.log" >&2
    done
    wm=""
    fail "the window manager did not start"
}

# Whether the window with id $1 has the keyboard.
active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Whether no visible window is named exactly $1.
gone() {
    ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# Logs in at the staff program's login window as user $1 with password $2,
# and waits for the main window, whose id it leaves in main.
staff_login() {
    login=$(find_window "Quintara Administration Login" 60) || fail "no login window"
    xdotool windowactivate --sync "$login" >/dev/null 2>&1 || true
    xdotool mousemove --window "$login" 200 28 click 1
    xdotool type --delay 100 "$1"
    xdotool key Tab
    xdotool type --delay 100 "$2"
    xdotool key Return
    main=$(find_window "Quintara Maintenance v1.0" 60) || fail "no main window after the login"
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    until_ok 20 gone "Quintara Administration Login" || fail "the login window stayed"
}

# In the staff main window: Staff Functions, then its menu key $1, and waits
# until the window named $2 has the keyboard; leaves its id in window.
open_staff_window() {
    xdotool key alt+s
    sleep 0.5
    xdotool key "$1"
    window=$(find_window "$2" 30) || fail "no window $2"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    until_ok 20 active "$window" || fail "the window $2 did not take the keyboard"
}

# Presses Return in the box $2 until no window is named $1, for at most $3
# seconds: a key that came before the box had the keyboard is pressed again.
press_until_gone() {
    start=$(date +%s)
    while ! gone "$1"; do
        [ $(( $(date +%s) - start )) -lt "$3" ] || return 1
        xdotool windowactivate --sync "$2" >/dev/null 2>&1 || true
        xdotool key Return
        sleep 0.5
    done
}

# In the staff main window, whose inner 0, 0 is at ox, oy on the screen:
# presses the button of the first grid row's Comment cell (a click makes the
# cell current, a second on its right edge presses the button), waits for
# the rule-text box and copies its text; leaves the box's id in box.
press_first_comment_button() {
    cx=$(( ox + 8 + 1 + 20 + 130 + 130 + 250 - 8 ))
    cy=$(( oy + 24 + 190 + 1 + 24 + 11 ))
    xdotool mousemove "$cx" "$cy" click 1
    sleep 0.8
    xdotool click 1
    box=$(find_window "Fendaloy" 30) || fail "no rule-text box after the comment button"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key ctrl+c
}

# File, Exit by their access keys in the staff main window $main, and waits
# for the program to end with status 0.
leave_staff() {
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool key alt+f
    sleep 0.5
    xdotool key x
    until_ok 60 sh -c "! kill -0 $pid" || fail "the staff program did not end"
    wait "$pid" || fail "the staff program failed"
    pid=""
}

# At the lesson program's sign-in window: types the new first name $1 and
# clicks the level square at x = $2 (215 for level 1).
sign_in_new_child() {
    signin=$(find_window "Quintara Signin" 60) || fail "no sign-in window"
    xdotool windowactivate --sync "$signin" >/dev/null 2>&1 || true
    xdotool mousemove --window "$signin" 300 72 click 1   # the new-name box
    xdotool type --delay 150 "$1"
    xdotool key Return
    xdotool mousemove --window "$signin" "$2" 359 click 1
}
