# A main window destroyed by another client (as `xdotool windowclose` does) ends the program with
# exit code 0, with the About window open or not.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
art="$e2e_dir/rows.nfo"
cp "$OSTREVEL_FIXTURES/e2e/rows.nfo" "$art"

for about in no yes; do
    start_app "$art"
    win=$(window_named Ostrevel)
    wait_active "$win"
    if [ $about = yes ]; then
        context_menu_at "$win" 300 150
        xdotool key Down Down Return
        wait_active "$(window_named 'About...')"
    fi
    xdotool windowclose "$win"
    wait_app
    [ "$app_code" -eq 0 ] || fail "exit code $app_code after the window was destroyed (About: $about)"
done
echo "PASS"
