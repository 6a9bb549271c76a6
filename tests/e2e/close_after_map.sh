# Closing the main window from the desktop right after it maps always ends the program with
# exit code 0: a few hundred start, map and close cycles, the last third with four busy loops
# beside them. The cycles run in lanes, each on a desktop of its own, so that every program is
# alone with its window manager as it is when a user starts it, while the lanes load the machine
# for one another.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cycles=${CLOSE_CYCLES:-300}
lanes=${CLOSE_LANES:-4}
loaded_from=$((cycles * 2 / 3))
sample="$OSTREVEL_SOURCE/samples/ostrevel.nfo"

displays=()
for lane in $(seq 1 "$lanes"); do
    start_desktop
    displays+=("$DISPLAY")
done

# Cycles FIRST, FIRST + lanes, ... up to LAST on the display $1; a lost close is written to
# $e2e_dir/lost.
cycles_on() {
    local cycle code tries
    export DISPLAY=$1
    for cycle in $(seq "$2" "$lanes" "$3"); do
        start_app "$sample"
        win=$(window_named Ostrevel)
        # The window manager's close request, as the taskbar entry's Close sends it.
        wmctrl -i -c "$win"
        tries=0
        while kill -0 "$app_pid" 2>/dev/null && [ $tries -lt 1000 ]; do
            sleep 0.01
            tries=$((tries + 1))
        done
        if kill -0 "$app_pid" 2>/dev/null; then
            echo "cycle $cycle: the close was lost" | tee -a "$e2e_dir/lost" >&2
            kill "$app_pid"
            wait "$app_pid" || true
            continue
        fi
        code=0
        wait "$app_pid" || code=$?
        [ "$code" -eq 0 ] || fail "cycle $cycle: exit code $code"
    done
}

# Cycles $1 to $2, spread over the lanes, all of them ended before this returns.
run_cycles() {
    local lane pids=() failed=0
    for lane in $(seq 0 $((lanes - 1))); do
        cycles_on "${displays[$lane]}" $(($1 + lane)) "$2" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    [ "$failed" -eq 0 ] || fail "a cycle failed"
}

run_cycles 1 $((loaded_from - 1))
for i in 1 2 3 4; do
    (while :; do :; done) &
    e2e_pids+=($!)
done
run_cycles "$loaded_from" "$cycles"
[ ! -e "$e2e_dir/lost" ] || fail "$(wc -l <"$e2e_dir/lost") of $cycles closes were lost"
echo "PASS"
