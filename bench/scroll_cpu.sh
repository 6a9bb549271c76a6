#!/usr/bin/env bash
# The program's CPU for scrolling a large plain file under Xvfb, at device pixel ratio 1 and 2,
# and their ratio (the budget is 1.8 for each way): 300 wheel steps, 300 Down keys (the caret
# going on past the last row), 100 Page Downs. Each ratio is a fresh X server and process; the
# two ratios are run in turn RUNS times (default 3) and each figure is the median.
# Usage: bench/scroll_cpu.sh OSTREVEL FILE [RUNS]
set -euo pipefail
# The program runs on the X server started here, whatever platform the caller's Qt programs use.
export QT_QPA_PLATFORM=xcb
program=$1
file=$2
runs=${3:-3}

# CPU time (microseconds) the program spends on each way of scrolling at one ratio, as
# "WHEEL DOWN PAGEDOWN".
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
    # The CPU time the program's threads have used so far, in microseconds: the scheduler's own
    # count, far finer than the clock ticks of /proc/PID/stat.
    used() { cat /proc/"$app"/task/*/schedstat | awk '{ t += $1 } END { printf "%d", t / 1000 }'; }
    local start wheel down page
    start=$(used)
    for _ in $(seq 300); do DISPLAY=:$display xdotool click 5; done
    sleep 1
    wheel=$(($(used) - start))
    start=$(used)
    DISPLAY=:$display xdotool key --delay 2 --repeat 300 Down
    sleep 1
    down=$(($(used) - start))
    start=$(used)
    DISPLAY=:$display xdotool key --delay 5 --repeat 100 Next
    sleep 1
    page=$(($(used) - start))
    kill "$app" "$wm" "$xvfb" 2>/dev/null || true
    wait "$app" "$wm" "$xvfb" 2>/dev/null || true
    echo "$wheel $down $page"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"${TMPDIR:-/tmp}/scroll_cpu.$$"
for _ in $(seq "$runs"); do
    echo "1 $(ticks_at 1)" >>"${TMPDIR:-/tmp}/scroll_cpu.$$"
    echo "2 $(ticks_at 2)" >>"${TMPDIR:-/tmp}/scroll_cpu.$$"
done
samples="${TMPDIR:-/tmp}/scroll_cpu.$$"
for way in 2:"300 wheel steps" 3:"300 Down" 4:"100 Page Down"; do
    column=${way%%:*}
    one=$(awk -v c="$column" '$1 == 1 { print $c }' "$samples" | median)
    two=$(awk -v c="$column" '$1 == 2 { print $c }' "$samples" | median)
    echo "${way#*:}: ratio 1 $((one / 1000)) ms, ratio 2 $((two / 1000)) ms of CPU, ratio $(awk -v a="$two" -v b="$one" 'BEGIN { printf "%.2f", a / b }') (budget 1.8)"
done
rm -f "$samples"
