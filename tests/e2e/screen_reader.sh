# What a screen reader meets: the main window is a frame named by its caption, the viewer's text
# object is named by the document and is read-only and multi-line, and exactly one object has
# the focus, in the main window and with About up (a dialog, its Ok button focused).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
sample="$OSTREVEL_SOURCE/samples/ostrevel.nfo"
start_app "$sample"
win=$(window_named Ostrevel)
wait_active "$win"
settle 0.5

[ "$(a11y name frame)" = Ostrevel ] || fail "no frame named Ostrevel: $(a11y tree)"
[ "$(a11y name text)" = "$sample" ] || fail "the text object is named '$(a11y name text)'"
states="|$(a11y states text)|"
for state in 'read only' 'multi line' focused; do
    [[ $states == *"|$state|"* ]] || fail "the text object is not $state: $states"
done
[[ $states != *"|editable|"* ]] || fail "the text object says it is editable: $states"
focused=$(a11y focused)
[ "$focused" = "text $sample" ] || fail "focused objects in the main window: '$focused'"

context_menu_at "$win" 300 150
xdotool key Down Down Return
wait_active "$(window_named 'About...')"
settle 0.5
[ "$(a11y name dialog)" = About... ] || fail "About is not a dialog: $(a11y tree)"
focused=$(a11y focused)
[ "$focused" = "push button Ok" ] || fail "focused objects with About up: '$focused'"
xdotool key Escape
wait_active "$win"
xdotool key alt+F4
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code"
echo "PASS"
