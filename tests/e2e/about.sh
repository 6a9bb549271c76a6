# The About window: opened from the context menu, 305 x 147, the sticky note at its top left and
# its five texts; Esc dismisses it and the main window is active again; the desktop can end the
# program while it is up.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
start_app "$OSTREVEL_SOURCE/samples/ostrevel.nfo"
win=$(window_named Ostrevel)
wait_active "$win"

context_menu_at "$win" 300 150
xdotool key Down Down Return
about=$(window_named 'About...')
wait_active "$about"
settle 0.5
read -r x y w h < <(window_geometry "$about")
[ "$w" -eq 305 ] && [ "$h" -eq 147 ] || fail "About client area ${w}x${h}, expected 305x147"

screenshot "$e2e_dir/about.png"
yellow=$(colour_share "$e2e_dir/about.png" 32 32 $((x + 16)) $((y + 8)) "rgb(255,230,80)" 25)
at_least "$yellow" 0.2 || fail "no sticky note at the top left (yellow share $yellow)"
texts=$(a11y tree | grep -c "^ *label name='\(Ostrevel\|Version 1.00  -  January 1998\|By .\+\|Send suggestions or bug reports to\|.\+@.\+\)'")
[ "$texts" -ge 5 ] || fail "the About window shows $texts of its five texts"

xdotool key Escape
wait_active "$win"
[ -z "$(xdotool search --onlyvisible --name '^About\.\.\.$' 2>/dev/null)" ] || fail "About stayed"

# Ended from the desktop while the About window is up: by the taskbar entry's Close (the window
# manager's close request to the main window) and by the session's end (SIGTERM).
context_menu_at "$win" 300 150
xdotool key Down Down Return
wait_active "$(window_named 'About...')"
wmctrl -i -c "$win"
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code when closed from the desktop with About up"

start_app "$OSTREVEL_SOURCE/samples/ostrevel.nfo"
win=$(window_named Ostrevel)
wait_active "$win"
context_menu_at "$win" 300 150
xdotool key Down Down Return
wait_active "$(window_named 'About...')"
kill -TERM "$app_pid"
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code when ended with the About window up"
echo "PASS"
