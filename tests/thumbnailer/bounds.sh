# Whatever the input, the program ends within 2 s, with status 0 and a PNG only where it drew one,
# and leaves nothing else in the output's folder: no partial picture, no temporary file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

inputs=$scratch/inputs
mkdir "$inputs"
mkfifo "$inputs/nobody-writes.nfo"
truncate -s 3G "$inputs/sparse.nfo"
cp "$OSTREVEL_SOURCE/samples/ostrevel.nfo" "$inputs/art-then-sparse.nfo"
truncate -s 3G "$inputs/art-then-sparse.nfo"
# The same garbage on every run.
/usr/bin/python3 -c 'import random, sys; random.seed(437); sys.stdout.buffer.write(random.randbytes(1 << 20))' \
    >"$inputs/garbage.nfo"
mkdir "$inputs/folder.nfo"
: >"$inputs/empty.nfo"
printf '{\\rtf1\\ansi rich text}' >"$inputs/rich.nfo"
cp "$OSTREVEL_SOURCE/samples/ostrevel.nfo" "$inputs/sample.nfo"

# input | output, under the output folder | exit status
cases=(
    "$inputs/nobody-writes.nfo|out.png|1"
    "/dev/zero|out.png|1"
    "$inputs/sparse.nfo|out.png|1"
    "$inputs/art-then-sparse.nfo|out.png|0"
    "$inputs/garbage.nfo|out.png|0"
    "$inputs/folder.nfo|out.png|1"
    "$inputs/empty.nfo|out.png|1"
    "$inputs/missing.nfo|out.png|1"
    "$inputs/rich.nfo|out.png|1"
    "$inputs/sample.nfo|missing-folder/out.png|1"
    "$inputs/sample.nfo|existing-folder|1"
    "$inputs/sample.nfo|out.png|0"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r input output expected <<<"$entry"
    out=$scratch/out
    rm -rf "$out"
    mkdir -p "$out/existing-folder"
    thumbnail -s 256 "$input" "$out/$output"
    what="$(basename "$input") to $output"
    [ "$status" -eq "$expected" ] || fail "$what: exit status $status, not $expected: $errors"
    ended_in_time || fail "$what: took $seconds s, more than $most_seconds"
    left=$(cd "$out" && find . -mindepth 1 -not -path ./existing-folder -printf '%P\n')
    if [ "$expected" -eq 0 ]; then
        [ "$left" = "$output" ] || fail "$what: the folder holds '$left'"
        png_fits "$out/$output" 256 || fail "$what"
    else
        [ -z "$left" ] || fail "$what: failed, but the folder holds '$left'"
        [ -n "$errors" ] || fail "$what: failed without saying why"
    fi
    echo "$what: status $status in $seconds s"
done
echo PASS
