# Scrolling by the wheel and the scroll bar moves what is shown and draws what comes into view:
# at pixel ratios 1, 1.5 and 2 the window after wheel steps down and up, clicks on the scroll
# bar's arrow and on its trough shows exactly what a fresh paint of the same place shows (the
# document read again when the About window is dismissed).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop 3840x2160
art="$e2e_dir/lines.nfo"
for i in $(seq 1 400); do
    printf 'line %03d \xdb\xdb\xb2\xb1\xb0 %s\xba\r\n' "$i" "$(printf '%*s' $((i % 60)) '' | tr ' ' '=')"
done >"$art"

for scale in 1 1.5 2; do
    QT_SCALE_FACTOR=$scale start_app "$art"
    win=$(window_named Ostrevel)
    wait_active "$win"
    settle 0.5
    read -r x y w h < <(window_geometry "$win")
    client="${w}x${h}+${x}+${y}"
    screenshot "$e2e_dir/start.png"

    xdotool mousemove --window "$win" $((w / 2)) $((h / 2))
    for step in 1 2 3 4 5 6 7; do xdotool click 5; settle 0.05; done
    for step in 1 2; do xdotool click 4; settle 0.05; done
    # The scroll bar: its down arrow twice, then its trough below the handle. It stands at the
    # client area's right edge, its arrow just above the 19-pixel status bar.
    bar_x=$(awk -v w="$w" -v s="$scale" 'BEGIN { printf "%d", w - 8 * s }')
    arrow_y=$(awk -v h="$h" -v s="$scale" 'BEGIN { printf "%d", h - 27 * s }')
    for step in 1 2; do xdotool mousemove --window "$win" "$bar_x" "$arrow_y" click 1; settle 0.05; done
    xdotool mousemove --window "$win" "$bar_x" $((h * 3 / 4)) click 1
    settle 0.5
    screenshot "$e2e_dir/scrolled.png"
    [ -z "${OSTREVEL_SHOTS:-}" ] || cp "$e2e_dir/scrolled.png" "$OSTREVEL_SHOTS/scrolled-$scale.png"

    context_menu_at "$win" $((w / 2)) $((h / 2))
    xdotool key Down Down Return
    wait_active "$(window_named 'About...')"
    xdotool key Escape
    wait_active "$win"
    settle 0.5
    screenshot "$e2e_dir/fresh.png"

    moved=$(compare -metric AE -crop "$client" "$e2e_dir/start.png" "$e2e_dir/scrolled.png" null: 2>&1 || true)
    [ "$moved" != 0 ] || fail "at ratio $scale the wheel did not scroll"
    differ=$(compare -metric AE -crop "$client" "$e2e_dir/scrolled.png" "$e2e_dir/fresh.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "at ratio $scale $differ pixels after scrolling differ from a fresh paint"

    kill -TERM "$app_pid"
    wait_app
done
echo "PASS"
