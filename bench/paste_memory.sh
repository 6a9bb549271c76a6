#!/usr/bin/env bash
# The program's memory around a copy of a 1 GB selection and its paste into another program
# under Xvfb: resident memory before the copy, after it, its peak while the text is pasted (read
# with xclip) and after the paste, against the size of the text pasted.
# Usage: bench/paste_memory.sh OSTREVEL
set -euo pipefail
# The program runs on the X server started here, whatever platform the caller's Qt programs use.
export QT_QPA_PLATFORM=xcb
program=$1
work=$(mktemp -d)
trap 'kill "${app:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# A gigabyte of release-note lines in ASCII, so the pasted text is as large as the file.
line='  Release of some group: the tool 1.0 is out, crack notes below.  -----------------'
line=$line$'\r'
(set +o pipefail; yes "$line" | head -c $((1 << 30)) >"$work/huge.nfo")

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
start_desktop 80
"$program" "$work/huge.nfo" >/dev/null 2>&1 &
app=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --pid "$app" --onlyvisible 2>/dev/null | head -n 1) || true
    [ -z "$window" ] || break
    sleep 0.1
done
[ -n "$window" ] || { echo "no window" >&2; exit 1; }

resident() { awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$app/status"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
# Waits until the program has used no CPU for half a second.
settle() {
    local last now
    last=$(ticks)
    while sleep 0.5; now=$(ticks); [ "$now" != "$last" ]; do last=$now; done
}

xdotool windowactivate --sync "$window"
# The whole file is read before the copy is measured.
xdotool key --window "$window" ctrl+End
settle
xdotool key --window "$window" ctrl+a
settle
before=$(resident)
ticksBefore=$(ticks)
xdotool key --window "$window" ctrl+c
settle
copied=$(resident)
copyTicks=$(($(ticks) - ticksBefore))

peak=$copied
xclip -o -selection clipboard -t UTF8_STRING | wc -c >"$work/pasted" &
paste=$!
while kill -0 "$paste" 2>/dev/null; do
    now=$(resident)
    [ "$now" -le "$peak" ] || peak=$now
    sleep 0.05
done
wait "$paste"
sleep 1
after=$(resident)
pasted=$(($(cat "$work/pasted") >> 20))

echo "copy of the 1 GB selection: $((copyTicks * 10)) ms of CPU (10 ms ticks), resident $before MB before, $copied MB after"
echo "paste of $pasted MB: resident peak $peak MB ($((peak - before)) MB over the level before," \
    "$(awk -v a="$((peak - before))" -v b="$pasted" 'BEGIN { printf "%.2f", a / b }') times the text), $after MB once served"
