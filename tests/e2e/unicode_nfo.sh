# Today's NFOs as a user meets them: the same art in UTF-8, UTF-16 and saved twice over Latin-1
# shows in the window exactly as its code page 437 twin does, and a media library's metadata,
# UTF-8 with a byte-order mark, shows its Japanese title and copies it as text, the mark left out.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop 1280x1024
# The viewer lies between the 39 pixel band and the 19 pixel status bar; its first columns,
# where the caret blinks, are left out.
viewer_top=39
viewer_height=295
caret_margin=4

for twin in cp437 utf8 utf16le saved-twice; do
    start_app "$OSTREVEL_FIXTURES/unicode/twin-$twin.nfo"
    win=$(window_named Ostrevel)
    wait_active "$win"
    settle 0.5
    read -r x y w h < <(window_geometry "$win")
    screenshot "$e2e_dir/$twin.png"
    convert "$e2e_dir/$twin.png" -crop \
        "$((w - caret_margin))x${viewer_height}+$((x + caret_margin))+$((y + viewer_top))" \
        +repage "$e2e_dir/$twin-viewer.png"
    kill -TERM "$app_pid"
    wait_app
    [ "$app_code" -eq 0 ] || fail "exit code $app_code for the $twin twin"
done
for twin in utf8 utf16le saved-twice; do
    differ=$(compare -metric AE "$e2e_dir/cp437-viewer.png" "$e2e_dir/$twin-viewer.png" null: 2>&1 ||
        true)
    [ "$differ" = 0 ] || fail "the $twin art differs from its code page 437 twin in $differ pixels"
done

start_app "$OSTREVEL_FIXTURES/unicode/movie.nfo"
win=$(window_named Ostrevel)
wait_active "$win"
settle 0.5
read -r x y w h < <(window_geometry "$win")
screenshot "$e2e_dir/movie.png"
# The title's eight wide characters fill the 16 cells after "    <title>" on the third line.
title=$(colour_share "$e2e_dir/movie.png" 128 13 $((x + 11 * 8)) $((y + viewer_top + 2 * 13)) \
    "rgb(255,255,255)" 30)
at_least "$title" 0.04 || fail "no glyphs where the title is (white share $title)"

xdotool key ctrl+Home Down Down shift+End ctrl+c
settle
expected="    <title>千と千尋の神隠し</title>"
[ "$(xclip -o -selection clipboard -t UTF8_STRING)" = "$expected" ] ||
    fail "the clipboard holds '$(xclip -o -selection clipboard -t UTF8_STRING)'"
[ "$(xclip -o -selection primary -t UTF8_STRING)" = "$expected" ] ||
    fail "PRIMARY holds '$(xclip -o -selection primary -t UTF8_STRING)'"
if xclip -o -selection clipboard -t TARGETS | grep -q IBM437; then
    fail "a UTF-8 text offers code page 437 bytes"
fi
# The byte-order mark is not text.
xdotool key ctrl+a ctrl+c
settle
[ "$(xclip -o -selection clipboard -t UTF8_STRING | head -c 5)" = "<?xml" ] ||
    fail "the copy does not begin with the text"
xdotool key alt+F4
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code"
echo "PASS"
