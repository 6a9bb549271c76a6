# A file that cannot be opened: the error box captioned with the title reads "Cannot open file "
# and the path with its final blank and no full stop; after OK the window is usable.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
missing="$e2e_dir/no such.nfo"
start_app "$missing"
box=$(window_named ostrevel)
wait_active "$box"
a11y wait alert ostrevel || fail "no error box"
[ "$(a11y name label)" = "Cannot open file $missing " ] ||
    fail "the box reads '$(a11y name label)'"
xdotool key Return
win=$(window_named Ostrevel)
wait_active "$win"
[ -z "$(xdotool search --onlyvisible --name '^ostrevel$' 2>/dev/null)" ] || fail "the box stayed"
[ "$(a11y name 'status bar')" = "" ] || fail "the status bar changed"

# Usable: the context menu opens and Quit ends the program.
context_menu_at "$win" 300 150
xdotool key Up Return
code=$(wait_app)
[ "$code" -eq 0 ] || fail "exit code $code after Quit"
echo "PASS"
