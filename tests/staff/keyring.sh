#!/bin/sh
# The login settings beside a real secret store: a Secret Service daemon
# (gnome-keyring, unlocked) on a session bus of its own, in a home folder of
# its own. Kestomar-settings stores the user name and the password, and the
# login window reads them back; a password too long for the box is refused,
# and an empty one removes the stored one.
#   keyring.sh KESTOMAR_SETTINGS TST_LOGINSETTINGS WORK_FOLDER
set -eu

if [ "$#" -ne 3 ]; then
    echo "usage: $0 KESTOMAR_SETTINGS TST_LOGINSETTINGS WORK_FOLDER" >&2
    exit 2
fi
settings=$1 check=$2 work=$3

for needed in dbus-run-session dbus-send gnome-keyring-daemon; do
    command -v "$needed" >/dev/null || { echo "keyring: $needed is not installed (see packages.txt)" >&2; exit 1; }
done

if [ -z "${KEYRING_ON_BUS:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    KEYRING_ON_BUS=1 exec dbus-run-session -- sh "$0" "$@"
fi

fail() {
    echo "keyring: $*" >&2
    exit 1
}

export HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# The daemon ends with the session bus when this script ends.
printf 'keyring-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null \
    || fail "gnome-keyring-daemon did not start"
start=$(date +%s)
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; do
    [ $(( $(date +%s) - start )) -lt 30 ] || fail "no Secret Service on the bus"
    sleep 0.1
done

printf 'Sekret7\n' | "$settings" --user teacher --password >/dev/null || fail "Kestomar-settings did not store both"
LOGIN_EXPECT_USER=teacher LOGIN_EXPECT_PASSWORD=SEKRET7 "$check" loginWindowPrefilled typedBeforeTheAnswerIsKept lateAnswerDropped || fail "the stored settings were not read back"

# Nine characters do not fit the box: refused, nothing changed.
if printf 'TooLong99\n' | "$settings" --user other --password >/dev/null 2>&1; then
    fail "a nine-character password was taken"
fi
LOGIN_EXPECT_USER=teacher LOGIN_EXPECT_PASSWORD=SEKRET7 "$check" loginWindowPrefilled typedBeforeTheAnswerIsKept lateAnswerDropped || fail "a refused password changed the settings"

# Limits count characters: 13 with an emoji last fit the user-name box, 14
# do not.
grin=$(printf '\360\237\230\200')
"$settings" --user "uuuuuuuuuuuu$grin" >/dev/null || fail "a 13-character user name ending in an emoji was refused"
if "$settings" --user "uuuuuuuuuuuu${grin}v" >/dev/null 2>&1; then
    fail "a 14-character user name was taken"
fi

# An empty line removes the password; the user name alone can change.
printf '\n' | "$settings" --password >/dev/null || fail "the password was not removed"
"$settings" --user Other >/dev/null || fail "the user name alone was not set"
LOGIN_EXPECT_USER=Other LOGIN_EXPECT_PASSWORD= "$check" loginWindowPrefilled typedBeforeTheAnswerIsKept lateAnswerDropped || fail "the removed password is still read"
echo "keyring: the login settings went through the secret store"
