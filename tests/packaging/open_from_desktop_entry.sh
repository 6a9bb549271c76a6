# The installed program started as a desktop starts it from the installed desktop entry: the
# entry's Exec line with %f replaced by the document's path as one argument. It opens documents
# whose paths hold blanks and characters outside ASCII, and its status bar shows the path.
# Runs under tests/e2e/run-e2e; the environment names the build and CMake (see common.sh).
source "$OSTREVEL_SOURCE/tests/e2e/lib.sh"
export LC_ALL=C.UTF-8

prefix=$e2e_dir/prefix
DESTDIR='' "$CMAKE" --install "$OSTREVEL_BUILD" --prefix "$prefix" >"$e2e_dir/install.log" 2>&1 ||
    fail "install: $(cat "$e2e_dir/install.log")"
export PATH=$prefix/bin:$PATH
export OSTREVEL=$prefix/bin/ostrevel

exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/ostrevel.desktop")
# This expansion knows our entry's form only: no quoting, one %f.
case $exec_line in
    *[\"\'\\]* | *%[^f]* | *%f*%f*) fail "the Exec line '$exec_line' is not of the form expected here" ;;
esac
read -ra exec_words <<<"$exec_line"
[ "$(command -v "${exec_words[0]}")" = "$OSTREVEL" ] ||
    fail "Exec starts '${exec_words[0]}', which is not the installed program"

# Starts the program for document $1 as the desktop entry says; its pid is in $app_pid.
launch() {
    local argv=() word
    for word in "${exec_words[@]}"; do
        if [ "$word" = %f ]; then argv+=("$1"); else argv+=("$word"); fi
    done
    (cd "$e2e_dir" && exec "${argv[@]}") >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
    app_pid=$!
}

start_desktop
documents=(
    "$e2e_dir/Release Notes/the release.nfo"
    "$e2e_dir/two  blanks and a trailing one /FILE_ID.DIZ"
    "$e2e_dir/Café ünïcode/Ærø ☺ notes.nfo"
)
for i in "${!documents[@]}"; do
    document=${documents[i]}
    mkdir -p "$(dirname "$document")"
    # Each document is told apart by its first line, so the one opened is known.
    { printf 'Document %d\r\n' "$i" && cat "$OSTREVEL_SOURCE/samples/ostrevel.nfo"; } >"$document"

    launch "$document"
    win=$(window_named Ostrevel)
    wait_active "$win"
    # The path shows only once the document has been read, so it also says no open error came up.
    status=$(a11y name 'status bar')
    [ "$status" = "$document " ] || fail "the status bar reads '$status', expected '$document '"

    xdotool key ctrl+a ctrl+c
    settle
    iconv -f CP437 -t UTF-8 "$document" | tr -d '\r' >"$e2e_dir/expected.txt"
    xclip -o -selection clipboard -t UTF8_STRING >"$e2e_dir/clipboard.txt"
    cmp -s "$e2e_dir/expected.txt" "$e2e_dir/clipboard.txt" || fail "the viewer does not show '$document'"

    # The window manager closes the active window.
    xdotool key alt+F4
    wait_app
    [ "$app_code" -eq 0 ] || fail "exit code $app_code for '$document'"
done
echo "PASS"
