# Ctrl+A then Ctrl+C on a real NFO: the clipboard holds the text as shown (code page 437 as UTF-8,
# lines joined with LF) and the file's own bytes.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
sample="$OSTREVEL_SOURCE/samples/ostrevel.nfo"
start_app "$sample"
win=$(window_named Ostrevel)
wait_active "$win"
xdotool key ctrl+a ctrl+c
settle
iconv -f CP437 -t UTF-8 "$sample" | tr -d '\r' >"$e2e_dir/expected.txt"
xclip -o -selection clipboard -t UTF8_STRING >"$e2e_dir/clipboard.txt"
cmp "$e2e_dir/expected.txt" "$e2e_dir/clipboard.txt" || fail "the clipboard text differs"
xclip -o -selection clipboard -t 'text/plain;charset=IBM437' >"$e2e_dir/clipboard.bin"
cmp "$sample" "$e2e_dir/clipboard.bin" || fail "the clipboard bytes differ"
kill "$app_pid"
echo "PASS"
