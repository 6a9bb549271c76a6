# The program on Wayland, natively through Qt's Wayland plugin: a Wayland compositor (weston) runs
# in the private X server, which gives it a keyboard, and the program is its client with no X
# display. It shows the document (read back through the accessibility bus and seen in a
# screenshot), opens and dismisses About, copies to the Wayland clipboard and ends with exit
# code 0; at ratio 2, where the laid-out window is larger than the output, it is cut to fit.
# What the compositor decides is not checked: where it places the windows (it centres nothing)
# and the frames drawn around them.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop 1024x768
start_weston 1000 740

# Waits until the object with role $1 is shown ($2 = yes) or not ($2 = no).
wait_shown() {
    local tries=0 states shown
    while :; do
        states="|$(a11y states "$1")|"
        shown=no
        [[ $states != *"|showing|"* ]] || shown=yes
        [ "$shown" != "$2" ] || return 0
        sleep 0.1
        tries=$((tries + 1))
        [ $tries -lt 50 ] || fail "the $1 is not shown=$2: $states"
    done
}

sample="$OSTREVEL_SOURCE/samples/ostrevel.nfo"
(
    unset DISPLAY
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
    exec "$OSTREVEL" "$sample"
) >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
app_pid=$!

a11y wait frame Ostrevel || fail "no window: $(cat "$e2e_dir/app.err")"
a11y wait 'status bar' "$sample " || fail "the document did not open: $(a11y tree)"
shown=$(a11y text text | head -n 1 | tr -d '\r')
[ "$shown" = "$(head -n 1 "$sample" | iconv -f CP437 -t UTF-8 | tr -d '\r')" ] ||
    fail "the viewer shows '$shown' first"
settle 0.5
# The art on the screen: white cells on the viewer's black, and the tool bar's red Zoom In plus.
screenshot "$e2e_dir/wayland.png"
[ -z "${OSTREVEL_SHOTS:-}" ] || cp "$e2e_dir/wayland.png" "$OSTREVEL_SHOTS/wayland.png"
read -r cx cy cw ch < <(window_geometry "$compositor")
black=$(colour_share "$e2e_dir/wayland.png" "$cw" "$ch" "$cx" "$cy" "rgb(0,0,0)" 5)
white=$(colour_share "$e2e_dir/wayland.png" "$cw" "$ch" "$cx" "$cy" "rgb(255,255,255)" 5)
red=$(colour_share "$e2e_dir/wayland.png" "$cw" "$ch" "$cx" "$cy" "rgb(255,0,0)" 10)
at_least "$black" 0.05 && at_least "$white" 0.01 && at_least "$red" 0.00002 ||
    fail "the window is not on the screen (black $black, white $white, red $red)"

# Keys go where the compositor gives the keyboard focus: to the program's window at its start,
# to About while it is up; when a window goes, weston gives it to none (a click would give it
# back). The compositor's pointer does not follow the X server's, so the context menu is opened
# as a screen reader opens it; the keyboard chooses About in it, and Esc dismisses About.
a11y do text "$sample" ShowMenu || fail "the viewer's context menu did not open"
settle
xdotool key Down Down Return
wait_shown dialog yes
a11y wait dialog/label 'Send suggestions or bug reports to' || fail "About lacks its texts"
screenshot "$e2e_dir/about.png"
[ -z "${OSTREVEL_SHOTS:-}" ] || cp "$e2e_dir/about.png" "$OSTREVEL_SHOTS/wayland-about.png"
xdotool key Escape
wait_shown dialog no

# Everything selected and copied as a screen reader does it; the Wayland clipboard read back.
a11y select-all text || fail "cannot select"
a11y do 'push button' 'Copy To Clipboard' Press || fail "no Copy button"
settle
iconv -f CP437 -t UTF-8 "$sample" | tr -d '\r' >"$e2e_dir/expected.txt"
WAYLAND_DISPLAY=$socket timeout 10 wl-paste --no-newline --type text/plain >"$e2e_dir/clipboard.txt" ||
    fail "wl-paste failed"
cmp "$e2e_dir/expected.txt" "$e2e_dir/clipboard.txt" || fail "the clipboard text differs"

# Ended as the session ends it.
kill -TERM "$app_pid"
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code: $(tail -n 20 "$e2e_dir/app.err")"

# At ratio 2 the output's 1000 x 740 device pixels are 500 x 370 logical ones, less than the
# laid-out window: the window is cut to fit, only as much as it must.
(
    unset DISPLAY
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=2
    exec "$OSTREVEL" "$sample"
) >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
app_pid=$!
a11y wait 'status bar' "$sample " || fail "at ratio 2 the document did not open: $(a11y tree)"
read -r fw fh < <(a11y size frame)
[ "$fw" -le 500 ] && [ "$fh" -le 370 ] || fail "at ratio 2 the window is ${fw}x${fh}"
[ "$fw" -ge 400 ] || fail "at ratio 2 the window is cut to ${fw}x${fh}"
kill -TERM "$app_pid"
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code at ratio 2: $(tail -n 20 "$e2e_dir/app.err")"
echo "PASS"
