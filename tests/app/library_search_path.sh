#!/usr/bin/env bash
# The binaries built in the tree take no library from the folder they are started in: their own
# search path (RPATH, RUNPATH) has no empty or relative entry, and the first binary, started in a
# folder that holds a copy of a library it links, still loads the system's.
# Usage: library_search_path.sh BINARY...
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -gt 0 ] || fail "no binary given"
for binary in "$@"; do
    [ -x "$binary" ] || fail "$binary is not an executable"
    # Lines such as: 0x... (RUNPATH)  Library runpath: [$ORIGIN:$ORIGIN/../lib]
    while IFS= read -r line; do
        list=${line#*[}
        list=${list%]*}
        IFS=: read -r -a entries <<<"$list:"
        # An empty list, a leading, trailing or doubled colon: each is the current folder.
        [ ${#entries[@]} -gt 0 ] || fail "$binary: empty search path in '$line'"
        for entry in "${entries[@]}"; do
            case $entry in
            /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
            '') fail "$binary: empty entry (the current folder) in '$line'" ;;
            *) fail "$binary: entry '$entry' is relative to the current folder in '$line'" ;;
            esac
        done
    done < <(readelf --dynamic --wide "$binary" | grep -E '\((RPATH|RUNPATH)\)' || true)
done

# The attack itself: a library of the same name in the current folder.
folder=$(mktemp -d "${TMPDIR:-/tmp}/ostrevel-libs.XXXXXX")
trap 'rm -rf "$folder"' EXIT
binary=$(realpath "$1")
# Where the loader finds a library: "NAME => PATH (ADDRESS)", or "PATH (ADDRESS)" when the path
# it tried was the name itself.
found() {
    LD_TRACE_LOADED_OBJECTS=1 "$binary" |
        awk -v name="$1" '$1 == name { print ($2 == "=>") ? $3 : $1 }'
}
library=$(found libQt6Core.so.6)
[ -n "$library" ] || fail "$binary does not link libQt6Core.so.6"
ln -s "$(realpath "$library")" "$folder/libQt6Core.so.6"
loaded=$(cd "$folder" && found libQt6Core.so.6)
case $(cd "$folder" && realpath -s "$loaded") in
"$folder"/*) fail "$binary loads $loaded from the folder it was started in" ;;
esac
echo "PASS"
