# A file that cannot be opened: the error box captioned with the title reads "Cannot open file "
# and the path with its final blank and no full stop; after OK the window is usable.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
missing="$e2e_dir/no such.nfo"
start_app "$missing"
a11y wait alert ostrevel || fail "no error box captioned with the title"
[ "$(a11y name alert/label)" = "Cannot open file $missing " ] ||
    fail "the box reads '$(a11y name alert/label)'"
xdotool key Return
win=$(window_named Ostrevel)
wait_active "$win"
a11y gone alert || fail "the box stayed"
[ "$(a11y name 'status bar')" = "" ] || fail "the status bar changed"

# Usable: the context menu opens and Quit ends the program.
context_menu_at "$win" 300 150
xdotool key Up Return
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code after Quit"
echo "PASS"
