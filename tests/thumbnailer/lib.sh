# Shared by the tests of the built thumbnailer: a scratch folder removed at the end, and one run
# of the program timed. The test's environment names the program (OSTREVEL_THUMBNAILER) and the
# source (OSTREVEL_SOURCE).
set -euo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ostrevel-thumbnailer.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Any input ends within this time, as the file manager waits for it.
most_seconds=2
# A run that has not ended by then has hung: it is stopped, so the test fails instead of waiting.
hang_seconds=20

# thumbnail ARGS...: runs the program; sets status, seconds (elapsed) and errors (its stderr).
thumbnail() {
    local start end
    start=$(date +%s%N)
    status=0
    timeout "$hang_seconds" "$OSTREVEL_THUMBNAILER" "$@" 2>"$scratch/stderr" || status=$?
    end=$(date +%s%N)
    seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    errors=$(cat "$scratch/stderr")
}

ended_in_time() {
    awk -v s="$seconds" -v most="$most_seconds" 'BEGIN { exit !(s <= most) }'
}

# png_fits FILE SIZE: FILE is a PNG whose longer side is at most SIZE pixels.
png_fits() {
    /usr/bin/python3 - "$1" "$2" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
width, height = struct.unpack(">II", data[16:24])
if data[:8] != b"\x89PNG\r\n\x1a\n" or not 0 < max(width, height) <= int(sys.argv[2]):
    sys.exit(f"not a PNG of at most {sys.argv[2]} pixels: {width} x {height}")
PYTHON
}
