# The tool bar and the context menu as a user works them: Zoom In gives 20-pixel rows and greys
# its own picture, Zoom Out shows its tooltip, Copy is chosen by its access key, Quit ends the
# program with exit code 0 and leaves the file as it was.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
art="$e2e_dir/rows.nfo"
cp "$OSTREVEL_FIXTURES/e2e/rows.nfo" "$art"
before=$(md5sum <"$art")
start_app "$art"
win=$(window_named Ostrevel)
wait_active "$win"
settle 0.5
read -r x y w h < <(window_geometry "$win")

# Button centres in the client area: frame 2 + band header 12, then 35 pixels each.
zoom_in_x=31 zoom_out_x=66 button_y=19
red_share() { colour_share "$1" 16 16 $((x + $2 - 7)) $((y + button_y - 7)) "rgb(255,0,0)" 10; }

screenshot "$e2e_dir/small.png"
at_least "$(red_share "$e2e_dir/small.png" $zoom_in_x)" 0.01 || fail "Zoom In is not drawn enabled"
small_runs=$(column_runs "$e2e_dir/small.png" $((x + 20)) $((y + 39)) 150 | head -n 4)

xdotool mousemove --window "$win" $zoom_in_x $button_y click 1
xdotool mousemove --window "$win" 400 200
settle 0.5
screenshot "$e2e_dir/large.png"
large_runs=$(column_runs "$e2e_dir/large.png" $((x + 20)) $((y + 39)) 200 | head -n 4)
[ "$large_runs" = $'light 20\ndark 20\nlight 20\ndark 20' ] ||
    fail "after Zoom In the rows are not 20 pixels apart: $(echo $large_runs) (small: $(echo $small_runs))"
[ "$(red_share "$e2e_dir/large.png" $zoom_in_x)" = 0 ] || fail "Zoom In still shows its red plus"
dark=$(colour_share "$e2e_dir/large.png" 16 16 $((x + zoom_in_x - 7)) $((y + button_y - 7)) \
    "rgb(128,128,128)" 5)
at_least "$dark" 0.05 || fail "Zoom In does not show its disabled picture"

# Zoom Out's tooltip, shown after the pointer rests on it.
xdotool mousemove --window "$win" $zoom_out_x $button_y
a11y wait 'tool tip' 'Zoom Out' || fail "no tooltip 'Zoom Out'"
xdotool mousemove --window "$win" 400 200

# Copy by its access key, with everything selected.
xdotool key ctrl+a
context_menu_at "$win" 300 150
xdotool key c
settle
iconv -f CP437 -t UTF-8 "$art" | tr -d '\r' >"$e2e_dir/expected.txt"
xclip -o -selection clipboard -t UTF8_STRING >"$e2e_dir/clipboard.txt"
cmp "$e2e_dir/expected.txt" "$e2e_dir/clipboard.txt" || fail "Copy did not put the text on the clipboard"

# Quit from the menu.
context_menu_at "$win" 300 150
xdotool key Up Return
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code after Quit"
[ "$(md5sum <"$art")" = "$before" ] || fail "the file changed"
echo "PASS"
