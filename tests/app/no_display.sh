#!/usr/bin/env bash
# Without a display to reach, the program says so in one line naming what it looked at, and ends
# with exit code 1: no abort, no core. A display that answers is left to Qt.
# Usage: no_display.sh PROGRAM
set -euo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the program with the environment given ("env" arguments) and checks how it ends.
expect_no_display() {
    local what=$1 code=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch" "$@" \
        "$program" "$scratch/none.nfo" >"$scratch/out" 2>"$scratch/err" || code=$?
    [ "$code" -eq 1 ] || fail "$what: exit code $code (stderr: $(cat "$scratch/err"))"
    [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "$what: stderr is not one line: $(cat "$scratch/err")"
    grep -q "$what" "$scratch/err" || fail "stderr does not name $what: $(cat "$scratch/err")"
    [ ! -s "$scratch/out" ] || fail "$what: something on standard output"
}

expect_no_display "DISPLAY"
expect_no_display "DISPLAY" DISPLAY=:987
expect_no_display "DISPLAY" DISPLAY=unix:987.0
expect_no_display "WAYLAND_DISPLAY" WAYLAND_DISPLAY=wayland-nobody
expect_no_display "WAYLAND_DISPLAY" DISPLAY=:987 WAYLAND_DISPLAY=wayland-nobody
# A socket that is there but answers no one, as a compositor that went away leaves it.
python3 -c "import socket; s = socket.socket(socket.AF_UNIX); s.bind('$scratch/wayland-gone')"
expect_no_display "WAYLAND_DISPLAY" WAYLAND_DISPLAY=wayland-gone QT_QPA_PLATFORM=wayland
echo "PASS"
