# Every argument belongs to the document path: Qt's own options name files like any other word,
# and an empty argument adds nothing. Each case starts the program in a folder that holds the
# file the arguments name, and checks that the file opened and that nothing of Qt acted on them:
# the window is there under its own caption and size, laid out left to right in its own colours.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
cd "$e2e_dir"
printf 'QWidget { background-color: rgb(0, 255, 0); }\n' >green.qss
cp "$OSTREVEL_SOURCE/images/stickynote.xpm" icon.xpm

# One case a line: the arguments, separated by "|"; then the file they name.
cases=(
    '-reverse'
    '-platform|offscreen'
    '-geometry|200x200+0+0'
    '-stylesheet|green.qss'
    '-style|Fusion'
    '-plugin|evdevmouse'
    '-session|1234'
    '-display|:9999'
    '-qwindowtitle|Hijacked'
    '-qwindowgeometry|200x200+0+0'
    '-qwindowicon|icon.xpm'
    '--'
    '--|-reverse'
    '|doc.nfo'
    'doc.nfo||'
)

for case in "${cases[@]}"; do
    IFS='|' read -r -a arguments <<<"$case|"
    path=""
    for argument in "${arguments[@]}"; do
        [ -n "$argument" ] && path+="$argument "
    done
    name=${path% }
    [ -e "$name" ] || printf 'The file named by %s\r\n' "$case" >"$name"

    start_app "${arguments[@]}"
    win=$(window_named Ostrevel)
    wait_active "$win"
    settle 0.5
    [ "$(a11y name 'status bar')" = "$path" ] ||
        fail "[$case] the status bar reads '$(a11y name 'status bar')', expected '$path'"
    read -r x y w h < <(window_geometry "$win")
    [ "$w" -eq 659 ] && [ "$h" -eq 353 ] || fail "[$case] client area ${w}x${h}, expected 659x353"
    screenshot "$e2e_dir/shot.png"
    # Zoom In's red plus at the left end of the tool bar, not mirrored to the right.
    red=$(colour_share "$e2e_dir/shot.png" 16 16 $((x + 24)) $((y + 12)) "rgb(255,0,0)" 10)
    at_least "$red" 0.01 || fail "[$case] Zoom In is not at the left of the tool bar"
    green=$(colour_share "$e2e_dir/shot.png" "$w" "$h" "$x" "$y" "rgb(0,255,0)")
    [ "$green" = 0 ] || fail "[$case] a style sheet was applied (green share $green)"
    xdotool key alt+F4
    wait_app
    [ "$app_code" -eq 0 ] || fail "[$case] exit code $app_code"
done
echo "PASS"
