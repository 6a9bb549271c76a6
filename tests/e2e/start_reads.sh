# At start the program reads what its first frame shows and no more: none of Qt's image plugins
# (its pictures are XPM, which Qt reads itself), and of the font files only the faces the frame
# draws with: the viewer's (DejaVu Sans Mono) and the window font's, which the status bar shows
# the path in (Nimbus Sans Narrow, for MS Sans Serif). The document itself is read, and the
# program ends with exit code 0.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
sample="$OSTREVEL_SOURCE/samples/ostrevel.nfo"
# A sanitizer build checks for leaks elsewhere: LeakSanitizer does not run under a tracer.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=openat -o "$e2e_dir/opened" "$OSTREVEL" "$sample" \
    >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
app_pid=$!
win=$(window_named Ostrevel)
wait_active "$win"
settle 0.5
xdotool key alt+F4
wait_app
[ "$app_code" -eq 0 ] || fail "exit code $app_code"

# The files opened: openat(..., "PATH", ...) = FD, those that were there.
opened() { grep -v ' = -1 ' "$e2e_dir/opened" | sed -n 's/.*openat([^"]*"\([^"]*\)".*/\1/p'; }
opened | grep -qxF "$sample" || fail "the document was not read"
plugins=$(opened | grep '/imageformats/' || true)
[ -z "$plugins" ] || fail "image plugins were read: $plugins"
faces=$(opened | grep -E '\.(ttf|ttc|otf|t1|pfb|pfa)$' | sed 's|.*/||' | sort -u)
while read -r face; do
    case $face in
    DejaVuSansMono.ttf | NimbusSansNarrow-Regular.*) ;;
    *) fail "a face the first frame does not draw was read: $face (of: $faces)" ;;
    esac
done <<<"$faces"
echo "PASS"
