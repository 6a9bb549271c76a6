# The viewer window as a user first meets it: centred, captioned, laid out, and closed by the
# window manager with exit code 0.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop 1280x1024
start_app "$OSTREVEL_SOURCE/samples/ostrevel.nfo"
win=$(window_named Ostrevel)
wait_active "$win"
settle 0.5

read -r x y w h < <(window_geometry "$win")
[ "$w" -eq 659 ] && [ "$h" -eq 353 ] || fail "client area ${w}x${h}, expected 659x353"
read -r left right top bottom < <(frame_extents "$win")
read -r screen_w screen_h < <(screen_size)
centre_x=$(((x - left) * 2 + w + left + right))
centre_y=$(((y - top) * 2 + h + top + bottom))
[ $((centre_x - screen_w)) -le 10 ] && [ $((screen_w - centre_x)) -le 10 ] ||
    fail "not centred across: window at $x, screen $screen_w"
[ $((centre_y - screen_h)) -le 10 ] && [ $((screen_h - centre_y)) -le 10 ] ||
    fail "not centred down: window at $y, screen $screen_h"

shot="$e2e_dir/window.png"
screenshot "$shot"
# The stone band: silver ground right of the three buttons, across its 35 visible rows.
band=$(colour_share "$shot" 400 35 $((x + 200)) $((y + 2)) "rgb(192,192,192)")
at_least "$band" 0.6 || fail "the band is not the stone texture (silver share $band)"
# The viewer: black where the sample's 76 columns end.
viewer=$(colour_share "$shot" 20 200 $((x + 616)) $((y + 60)) "rgb(0,0,0)")
at_least "$viewer" 0.9 || fail "the viewer is not black (black share $viewer)"
# White text on it.
text=$(colour_share "$shot" 300 200 $((x + 20)) $((y + 60)) "rgb(255,255,255)" 30)
at_least "$text" 0.05 || fail "no white text in the viewer (share $text)"
# The status bar: 19 pixels at the bottom, not black, and it shows the document path.
status=$(colour_share "$shot" 400 15 $((x + 200)) $((y + h - 17)) "rgb(0,0,0)")
at_least 0.1 "$status" || fail "the status bar is missing (black share $status)"
[ "$(a11y name 'status bar')" = "$OSTREVEL_SOURCE/samples/ostrevel.nfo " ] ||
    fail "status bar reads '$(a11y name 'status bar')'"

# To the focused window through the X test extension: the window may be gone before the
# key is released, which a key sent to it by id would report as an error.
xdotool key alt+F4
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code after the window manager's close"
echo "PASS"
