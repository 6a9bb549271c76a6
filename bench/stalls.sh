#!/usr/bin/env bash
# The longest stall of the program's GUI thread during each thing a user does, for documents
# that are large or heavy, under Xvfb: a separate watcher (pingwatch) pings the window every two
# milliseconds, as a window manager does, and times each answer. Then the time a quit takes.
# Usage: bench/stalls.sh OSTREVEL PINGWATCH [DOCUMENT...]
# Documents by name: plain100 rtf100 paragraph1g table1m fonts sizes bold colours cells (all
# when none is named).
set -euo pipefail
# The program runs on the X server started here, whatever platform the caller's Qt programs use.
export QT_QPA_PLATFORM=xcb
program=$(realpath "$1")
pingwatch=$(realpath "$2")
shift 2
documents=("$@")
[ ${#documents[@]} -gt 0 ] ||
    documents=(plain100 rtf100 paragraph1g table1m fonts sizes bold colours cells)
work=$(mktemp -d)
trap 'kill ${app:-} ${watch:-} ${wm:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT

# Writes the document of a name to $work/NAME and prints its path.
make_document() {
    local path="$work/$1"
    case "$1" in
    plain100) python3 -c "
import sys
line = b'  \xdb\xdb\xb2\xb1 Release of some group: the tool 1.0 is out.  \xba\r\n'
sys.stdout.buffer.write(line * (100 * 2**20 // len(line)))" >"$path" ;;
    rtf100) python3 -c "
import sys
out = sys.stdout
out.write('{\\\\rtf1\\\\ansi{\\\\fonttbl{\\\\f0 DejaVu Sans;}{\\\\f1 DejaVu Sans Mono;}}{\\\\colortbl;\\\\red255\\\\green0\\\\blue0;}\r\n')
p = 'Paragraph with {\\\\b bold} and {\\\\i italic} text, {\\\\cf1 red} and {\\\\f1\\\\fs28 mono} words.\\\\par\r\n'
out.write(p * (100 * 2**20 // len(p)) + '}')" >"$path" ;;
    paragraph1g) python3 -c "
import sys
out = sys.stdout.buffer
out.write(b'{\\\\rtf1 ')
words = b'one paragraph that goes on and on without an end, ' * 20000
for _ in range(2**30 // len(words)):
    out.write(words)
out.write(b'}')" >"$path" ;;
    table1m) python3 -c "
import sys
row = '\\\\trowd\\\\cellx2000\\\\cellx4000 name\\\\cell value\\\\cell\\\\row\r\n'
sys.stdout.write('{\\\\rtf1 ' + row * 1500000 + '}')" >"$path" ;;
    fonts) python3 -c "
n = 10000
print('{\\\\rtf1{\\\\fonttbl' + ''.join('{\\\\f%d F%d;}' % (i, i) for i in range(n)) + '}' +
      ''.join('\\\\f%d x' % i for i in range(n)) + '}')" >"$path" ;;
    sizes) python3 -c "print('{\\\\rtf1 ' + ''.join('\\\\fs%d x' % (i + 1) for i in range(10000)) + '}')" >"$path" ;;
    bold) python3 -c "print('{\\\\rtf1 ' + ''.join('\\\\b x' if i % 2 == 0 else '\\\\b0 x' for i in range(10**6)) + '}')" >"$path" ;;
    colours) python3 -c "
n = 10**6
print('{\\\\rtf1{\\\\colortbl;' + ''.join('\\\\red%d\\\\green%d\\\\blue%d;' % (i >> 16 & 255, i >> 8 & 255, i & 255) for i in range(n)) + '}' +
      ''.join('\\\\cf%d x' % (i + 1) for i in range(n)) + '}')" >"$path" ;;
    cells) python3 -c "print('{\\\\rtf1\\\\trowd ' + 'x\\\\cell ' * 10**6 + '\\\\row}')" >"$path" ;;
    *) echo "no document named $1" >&2; exit 2 ;;
    esac
    echo "$path"
}

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
start_desktop 70

# Waits until the program has used no CPU for half a second, at most $1 seconds.
idle() {
    local before after waited=0
    while [ "$waited" -lt "$(( $1 * 2 ))" ]; do
        before=$(awk '{ print $14 + $15 }' "/proc/$app/stat")
        sleep 0.5
        after=$(awk '{ print $14 + $15 }' "/proc/$app/stat")
        [ "$before" != "$after" ] || return 0
        waited=$((waited + 1))
    done
}

printf '%-12s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n' document read scroll "sel all" \
    copy paste "primary" zoom about "read on" quit "quit ms"
for name in "${documents[@]}"; do
    file=$(make_document "$name")
    "$program" "$file" >/dev/null 2>&1 &
    app=$!
    window=
    for _ in $(seq 200); do
        window=$(xdotool search --pid "$app" --onlyvisible 2>/dev/null | head -n 1) || true
        [ -z "$window" ] || break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "no window for $name" >&2; exit 1; }
    exec {marks}> >("$pingwatch" "$window" >"$work/parts")
    watch=$!
    mark() { echo "mark $1" >&"$marks"; }
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    # The first second of reading on; the steps that follow come while it goes on.
    sleep 1
    mark scroll
    for _ in $(seq 10); do xdotool key Page_Down; done
    for _ in $(seq 30); do xdotool key Down; done
    sleep 0.3
    mark select
    xdotool key ctrl+a
    sleep 0.3
    mark copy
    xdotool key ctrl+c
    sleep 0.3
    mark paste
    for _ in 1 2 3; do timeout 120 xclip -o -selection clipboard >/dev/null 2>&1 || true; done
    mark primary
    for _ in 1 2 3; do timeout 120 xclip -o -selection primary >/dev/null 2>&1 || true; done
    mark zoom
    # Zoom In and Zoom Out, by the tool bar's buttons.
    xdotool mousemove --window "$window" 31 19 click 1
    sleep 0.5
    xdotool mousemove --window "$window" 66 19 click 1
    sleep 0.5
    mark about
    xdotool mousemove --window "$window" 300 150 click 3
    sleep 0.3
    xdotool key Down Down Return
    sleep 0.5
    xdotool key Escape
    sleep 1
    mark rest
    idle 120
    mark quit
    start=$(date +%s%N)
    kill -TERM "$app"
    while kill -0 "$app" 2>/dev/null; do sleep 0.005; done
    quit_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    wait "$app" 2>/dev/null || true
    exec {marks}>&-
    wait "$watch" 2>/dev/null || true
    sleep 0.2
    awk -v name="$name" -v quit="$quit_ms" '
        { longest[$1] = $2 }
        END { printf "%-12s %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8d\n",
              name, longest["start"], longest["scroll"], longest["select"], longest["copy"],
              longest["paste"], longest["primary"], longest["zoom"], longest["about"],
              longest["rest"], longest["quit"], quit }' "$work/parts"
    rm -f "$file"
done
echo "(longest stall of each step in ms; the budget is 50; quit ms: SIGTERM to the end, budget 500)"
