# The viewer window on a screen too small for its layout at ratio 2: 1280 x 1024 device pixels
# are 640 x 512 logical ones, and the laid-out window is 667 wide. Its frame lies inside the
# screen, centred across, with the vertical scroll bar's column and the close box in sight.
# (wayland.sh checks the size on Wayland.)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop 1280x1024
export QT_SCALE_FACTOR=2
long="$e2e_dir/long.nfo"
for i in $(seq 1 200); do printf 'line %d of a document longer than the window\r\n' "$i"; done >"$long"
start_app "$long"
win=$(window_named Ostrevel)
wait_active "$win"
settle 0.5

read -r x y w h < <(window_geometry "$win")
read -r left right top bottom < <(frame_extents "$win")
read -r screen_w screen_h < <(screen_size)
[ $((x - left)) -ge 0 ] && [ $((x + w + right)) -le "$screen_w" ] ||
    fail "frame from $((x - left)) to $((x + w + right)), screen $screen_w wide"
[ $((y - top)) -ge 0 ] && [ $((y + h + bottom)) -le "$screen_h" ] ||
    fail "frame from $((y - top)) to $((y + h + bottom)), screen $screen_h high"
centre_x=$(((x - left) * 2 + w + left + right))
[ $((centre_x - screen_w)) -le 10 ] && [ $((screen_w - centre_x)) -le 10 ] ||
    fail "not centred across: window at $x, screen $screen_w"
# Laid out, the client area is 659 x 353 logical pixels: only the width is cut.
[ "$w" -lt 1318 ] && [ "$h" -eq 706 ] || fail "client area ${w}x${h}"

shot="$e2e_dir/fits.png"
screenshot "$shot"
[ -z "${OSTREVEL_SHOTS:-}" ] || cp "$shot" "$OSTREVEL_SHOTS/window-fits.png"
# The vertical scroll bar at the client area's right edge: light grey, not the viewer's black.
bar=$(colour_share "$shot" 10 200 $((x + w - 14)) $((y + 200)) "rgb(0,0,0)")
at_least 0.1 "$bar" || fail "no scroll bar at the right edge (black share $bar)"
xdotool key alt+F4
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code"

echo "PASS"
