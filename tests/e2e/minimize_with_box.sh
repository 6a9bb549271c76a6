# The error box and the About window are tied to the main window for the window manager
# (dialogs, transients of the main window) and are never minimized on their own: minimizing
# either minimizes the application, and restoring it brings back the main window with the box or
# About on top and active.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop

# Prints the window's ICCCM state: Normal, Iconic, or Withdrawn when it is not managed.
wm_state() {
    local state
    state=$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p')
    echo "${state:-Withdrawn}"
}

# Waits until window $1 is in state $2.
wait_state() {
    local tries=0
    until [ "$(wm_state "$1")" = "$2" ]; do
        sleep 0.05
        tries=$((tries + 1))
        [ $tries -lt 200 ] || fail "window $1 is $(wm_state "$1"), expected $2 ($3)"
    done
}

# A dialog, transient for the main window $2.
check_tied() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
        fail "$3 is not a dialog: $(xprop -id "$1" _NET_WM_WINDOW_TYPE)"
    [ "$(xprop -id "$1" WM_TRANSIENT_FOR | sed 's/.*# //')" = "$(printf '0x%x' "$2")" ] ||
        fail "$3 is not a transient of the main window: $(xprop -id "$1" WM_TRANSIENT_FOR)"
}

# Minimizes window $1 (of the main window $2), then restores the application from the main
# window as a taskbar does, and checks that $1 comes back on top.
minimize_and_restore() {
    local box=$1 main=$2 what=$3
    xdotool windowminimize "$box"
    wait_state "$main" Iconic "the main window after minimizing $what"
    settle 0.5
    [ "$(wm_state "$box")" != Normal ] || fail "$what stayed up when minimized"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    wait_state "$main" Normal "the main window after restoring"
    wait_state "$box" Normal "$what after restoring"
    wait_active "$box"
}

# The error box of a file that cannot be opened.
start_app "$e2e_dir/no such.nfo"
a11y wait alert ostrevel || fail "no error box"
main="" box=""
for id in $(xdotool search --onlyvisible --name '^Ostrevel$'); do
    if xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'window id'; then box=$id; else main=$id; fi
done
[ -n "$main" ] && [ -n "$box" ] || fail "no main window and box"
check_tied "$box" "$main" "the error box"
minimize_and_restore "$box" "$main" "the error box"
xdotool key Return
wait_active "$main"
a11y gone alert || fail "the box stayed"
xdotool key alt+F4
wait_app

# The About window, over a document that opens (each activation of the main window reads it).
start_app "$OSTREVEL_SOURCE/samples/ostrevel.nfo"
main=$(window_named Ostrevel)
wait_active "$main"
context_menu_at "$main" 300 150
xdotool key Down Down Return
about=$(window_named 'About...')
wait_active "$about"
check_tied "$about" "$main" "About"
# Its Motif hints (flags, functions, decorations) offer no minimize or maximize.
read -r _ functions decorations _ < <(xprop -id "$about" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')
(((functions & 0x18) == 0 && (decorations & 0x60) == 0)) ||
    fail "About's Motif hints offer minimize or maximize: $(xprop -id "$about" _MOTIF_WM_HINTS)"
minimize_and_restore "$about" "$main" "About"
xdotool key Escape
wait_active "$main"
xdotool key alt+F4
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code"
echo "PASS"
