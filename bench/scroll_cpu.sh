#!/usr/bin/env bash
# The program's CPU for 300 wheel steps down a large plain file under Xvfb, at device pixel
# ratio 1 and 2, and their ratio (the budget is 1.8). Each ratio is a fresh X server and process.
# Usage: bench/scroll_cpu.sh OSTREVEL FILE
set -euo pipefail
# The program runs on the X server started here, whatever platform the caller's Qt programs use.
export QT_QPA_PLATFORM=xcb
program=$1
file=$2

# CPU ticks (user and system) the program spends on the steps at one ratio.
ticks_at() {
    local scale=$1 display xvfb wm app window
    for display in $(seq 90 99); do
        [ -e "/tmp/.X11-unix/X$display" ] || break
    done
    Xvfb ":$display" -screen 0 3840x2160x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 0.5
    DISPLAY=:$display openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
    DISPLAY=:$display QT_SCALE_FACTOR=$scale "$program" "$file" >/dev/null 2>&1 &
    app=$!
    window=
    for _ in $(seq 200); do
        window=$(DISPLAY=:$display xdotool search --pid "$app" --onlyvisible 2>/dev/null | head -n 1) || true
        [ -z "$window" ] || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        kill "$app" "$wm" "$xvfb" 2>/dev/null || true
        echo "no window at ratio $scale" >&2
        exit 1
    fi
    DISPLAY=:$display xdotool windowsize "$window" $((1700 * scale)) $((900 * scale))
    sleep 1
    eval "$(DISPLAY=:$display xdotool getwindowgeometry --shell "$window")"
    DISPLAY=:$display xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.5
    local before after
    before=$(awk '{print $14 + $15}' "/proc/$app/stat")
    for _ in $(seq 300); do DISPLAY=:$display xdotool click 5; done
    sleep 1
    after=$(awk '{print $14 + $15}' "/proc/$app/stat")
    kill "$app" "$wm" "$xvfb" 2>/dev/null || true
    wait "$app" "$wm" "$xvfb" 2>/dev/null || true
    echo $((after - before))
}

one=$(ticks_at 1)
two=$(ticks_at 2)
echo "300 wheel steps: ratio 1 $one ticks, ratio 2 $two ticks, ratio $(awk -v a="$two" -v b="$one" 'BEGIN { printf "%.2f", a / b }') (budget 1.8)"
