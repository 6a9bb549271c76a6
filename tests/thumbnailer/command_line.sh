# Arguments that are no request are refused with the usage and status 2, before anything is
# read or written; a file named like an option is still a file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mkdir "$scratch/work"
cd "$scratch/work"
cp "$OSTREVEL_SOURCE/samples/ostrevel.nfo" art.nfo
refused=(
    ""
    "-s"
    "-s 128"
    "-s 128 art.nfo"
    "-s 128 art.nfo out.png extra"
    "--size 128 art.nfo out.png"
    "-s 0 art.nfo out.png"
    "-s -1 art.nfo out.png"
    "-s 12px art.nfo out.png"
    "art.nfo out.png -s 128"
)
for arguments in "${refused[@]}"; do
    # shellcheck disable=SC2086
    thumbnail $arguments
    [ "$status" -eq 2 ] || fail "'$arguments': exit status $status, not 2"
    grep -qx 'usage: ostrevel-thumbnailer -s SIZE INPUT OUTPUT' <<<"$errors" ||
        fail "'$arguments': no usage but '$errors'"
    [ "$(ls)" = art.nfo ] || fail "'$arguments': the folder holds $(ls)"
done

# Qt never sees the arguments: -platform here is the input, --help the output.
cp art.nfo ./-platform
thumbnail -s 128 -platform --help
[ "$status" -eq 0 ] || fail "a file named -platform: exit status $status: $errors"
png_fits ./--help 128 || fail "a file named -platform"
echo PASS
