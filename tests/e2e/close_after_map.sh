# Closing the main window from the desktop right after it maps always ends the program with
# exit code 0: a few hundred start, map and close cycles, the last third with four busy loops
# beside it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
cycles=${CLOSE_CYCLES:-300}
loaded_from=$((cycles * 2 / 3))
sample="$OSTREVEL_SOURCE/samples/ostrevel.nfo"

# Load: busy loops, ended with the test.
load() {
    local i
    for i in 1 2 3 4; do
        (while :; do :; done) &
        e2e_pids+=($!)
    done
}

lost=0
for cycle in $(seq 1 "$cycles"); do
    [ "$cycle" -ne "$loaded_from" ] || load
    start_app "$sample"
    win=$(window_named Ostrevel)
    # The window manager's close request, as the taskbar entry's Close sends it.
    wmctrl -i -c "$win"
    tries=0
    while kill -0 "$app_pid" 2>/dev/null && [ $tries -lt 200 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        lost=$((lost + 1))
        echo "cycle $cycle: the close was lost" >&2
        kill "$app_pid"
    fi
    code=0
    wait "$app_pid" || code=$?
    [ "$code" -eq 0 ] || [ "$lost" -gt 0 ] || fail "cycle $cycle: exit code $code"
done
[ "$lost" -eq 0 ] || fail "$lost of $cycles closes were lost"
echo "PASS"
