# Shared by the packaging tests: a scratch folder removed at the end, and installing the build
# into a prefix. The test's environment names the build (OSTREVEL_BUILD), the source
# (OSTREVEL_SOURCE) and CMake's own programs (CMAKE, CPACK).
set -euo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ostrevel-packaging.XXXXXX")
cleanups=()

run_cleanups() {
    local i
    for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do
        eval "${cleanups[i]}" || true
    done
    rm -rf "$scratch"
}
trap run_cleanups EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Fails unless each of the named programs is on the PATH; $1 names the Debian package.
need() {
    local package=$1 program
    shift
    for program in "$@"; do
        command -v "$program" >/dev/null || fail "$program is missing (Debian package $package)"
    done
}

# install_into PREFIX [DESTDIR]: cmake --install of the build.
install_into() {
    DESTDIR=${2:-} "$CMAKE" --install "$OSTREVEL_BUILD" --prefix "$1" >"$scratch/install.log" 2>&1 ||
        fail "install into $1 failed: $(cat "$scratch/install.log")"
}

# What an install holds, relative to its prefix.
installed_files=(
    bin/ostrevel
    bin/ostrevel-thumbnailer
    share/applications/ostrevel.desktop
    share/doc/ostrevel/copyright
    share/icons/hicolor/128x128/apps/ostrevel.png
    share/icons/hicolor/16x16/apps/ostrevel.png
    share/icons/hicolor/256x256/apps/ostrevel.png
    share/icons/hicolor/32x32/apps/ostrevel.png
    share/icons/hicolor/48x48/apps/ostrevel.png
    share/icons/hicolor/64x64/apps/ostrevel.png
    share/icons/hicolor/scalable/apps/ostrevel.svg
    share/man/man1/ostrevel-thumbnailer.1.gz
    share/man/man1/ostrevel.1.gz
    share/metainfo/org.example.ostrevel.metainfo.xml
    share/mime/packages/ostrevel.xml
    share/thumbnailers/ostrevel.thumbnailer
)
# The installed files that are programs.
installed_programs=(bin/ostrevel bin/ostrevel-thumbnailer)

# Compares the files under $1 with installed_files, each prefixed by $2.
check_file_list() {
    local root=$1 prefix=$2
    diff <(printf "$prefix%s\n" "${installed_files[@]}" | LC_ALL=C sort) \
        <(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort) ||
        fail "files installed under $root differ from the expected list (< expected, > installed)"
}

# check_thumbnailer_entry PREFIX: the thumbnailer entry under PREFIX is what file managers read:
# its one group and three keys, an Exec line of the installed program with the size, the input's
# path and the output, and the MIME types of the package's own MIME database, no more, no fewer.
check_thumbnailer_entry() {
    local prefix=$1 types
    types=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' \
        "$prefix/share/mime/packages/ostrevel.xml" | sed 's/.*="\(.*\)"/\1/')
    /usr/bin/python3 - "$prefix" "$types" <<'PYTHON' || fail "thumbnailer entry under $prefix"
import os, sys
prefix, types = sys.argv[1], sys.argv[2].split()
lines = open(f"{prefix}/share/thumbnailers/ostrevel.thumbnailer", encoding="utf-8").read().splitlines()
if lines[0] != "[Thumbnailer Entry]":
    sys.exit(f"first line {lines[0]!r}, not the group [Thumbnailer Entry]")
entries = [line.split("=", 1) for line in lines[1:] if line and not line.startswith("#")]
keys = [key for key, _ in entries]
if sorted(keys) != ["Exec", "MimeType", "TryExec"]:
    sys.exit(f"keys {keys}, not TryExec, Exec and MimeType once each")
entry = dict(entries)
program = f"{prefix}/bin/{entry['TryExec']}"
if not os.access(program, os.X_OK):
    sys.exit(f"TryExec names {entry['TryExec']}, which is not installed as {program}")
fields = entry["Exec"].split()
if fields != [entry["TryExec"], "-s", "%s", "%i", "%o"]:
    sys.exit(f"Exec is {entry['Exec']!r}: not the program with -s %s %i %o")
if not entry["MimeType"].endswith(";") or sorted(entry["MimeType"][:-1].split(";")) != sorted(types):
    sys.exit(f"MimeType is {entry['MimeType']!r}, the MIME database's types are {types}")
PYTHON
}
