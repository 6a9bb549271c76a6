# Selecting text offers it as X11's PRIMARY selection at once, for middle-click pasting, as
# UTF-8 text of what the viewer shows; a new selection replaces it; Copy still fills CLIPBOARD.
# A Select All made while a large file is still read offers the whole file, request after
# request.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
sample="$OSTREVEL_SOURCE/samples/ostrevel.nfo"
start_app "$sample"
win=$(window_named Ostrevel)
wait_active "$win"
# Something else owns both selections before.
printf 'before' | xclip -selection primary
printf 'before' | xclip -selection clipboard

xdotool key ctrl+a
settle
iconv -f CP437 -t UTF-8 "$sample" | tr -d '\r' >"$e2e_dir/expected.txt"
xclip -o -selection primary -t UTF8_STRING >"$e2e_dir/primary.txt"
cmp "$e2e_dir/expected.txt" "$e2e_dir/primary.txt" || fail "PRIMARY differs from the selection"
[ "$(xclip -o -selection clipboard)" = before ] || fail "selecting changed CLIPBOARD"

# Shift+Right from the start: the first two characters of the first line.
xdotool key ctrl+Home shift+Right shift+Right
settle
[ "$(xclip -o -selection primary -t UTF8_STRING)" = "$(head -c 2 "$sample" | iconv -f CP437 -t UTF-8)" ] ||
    fail "PRIMARY holds '$(xclip -o -selection primary)' after a new selection"

xdotool key ctrl+c
settle
[ "$(xclip -o -selection clipboard -t UTF8_STRING)" = "$(head -c 2 "$sample" | iconv -f CP437 -t UTF-8)" ] ||
    fail "Copy did not fill CLIPBOARD"
xdotool key alt+F4
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code"

# 48 MB of art lines, selected as soon as the window is active, while the rest may still be read.
large="$e2e_dir/large.nfo"
python3 -c "
import sys
line = b'  \xdb\xdb\xb2\xb1 Release of some group: the tool 1.0 is out.  \xba\r\n'
sys.stdout.buffer.write(line * (48 * 2**20 // len(line)))" >"$large"
iconv -f CP437 -t UTF-8 "$large" | tr -d '\r' >"$e2e_dir/expected.txt"
start_app "$large"
win=$(window_named Ostrevel)
wait_active "$win"
xdotool key ctrl+a
for request in 1 2 3; do
    timeout 60 xclip -o -selection primary -t UTF8_STRING >"$e2e_dir/primary.txt" ||
        fail "PRIMARY request $request of the large file went unanswered"
    cmp -s "$e2e_dir/expected.txt" "$e2e_dir/primary.txt" ||
        fail "PRIMARY request $request differs from the large file"
done
xdotool key alt+F4
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code after the large file"
echo "PASS"
