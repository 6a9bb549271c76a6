# A rich document as it is met: its table's shading and its picture on the screen; Ctrl+A then
# Ctrl+C offers RTF beside the text, under both of its names, holding the formats and the table.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
start_app "$OSTREVEL_FIXTURES/e2e/report.rtf"
win=$(window_named Ostrevel)
wait_active "$win"
settle 1
screenshot "$e2e_dir/report.png"
read -r x y w h < <(window_geometry "$win")
# The yellow of the first cell, the red of the picture (decoded once it is first drawn).
at_least "$(colour_share "$e2e_dir/report.png" "$w" "$h" "$x" "$y" "rgb(255,255,0)")" 0.001 ||
    fail "the cell's shading is not drawn"
at_least "$(colour_share "$e2e_dir/report.png" "$w" "$h" "$x" "$y" "rgb(255,0,0)" 10)" 0.0005 ||
    fail "the picture is not drawn"
xdotool key ctrl+a ctrl+c
settle
targets=$(xclip -o -selection clipboard -t TARGETS)
for type in text/rtf application/rtf; do
    grep -qx "$type" <<<"$targets" || fail "the copy offers no $type"
done
xclip -o -selection clipboard -t text/rtf >"$e2e_dir/copy.rtf"
head -c 6 "$e2e_dir/copy.rtf" | grep -q '^{\\rtf1' || fail "the RTF does not start as RTF"
for word in '\\b ' '\\cf' '\\trowd' '\\cellx2400' '\\clcbpat' '\\pict\\pngblip' 'Report' 'Name' \
    'grey body'; do
    grep -qF -- "$(printf '%b' "$word")" "$e2e_dir/copy.rtf" || fail "the RTF lacks $word"
done
xclip -o -selection clipboard -t UTF8_STRING >"$e2e_dir/copy.txt"
printf 'Report with grey body and a picture \nName\t12\nafter' | cmp - "$e2e_dir/copy.txt" ||
    fail "the copied text differs"
kill "$app_pid"
echo "PASS"
