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
    share/applications/ostrevel.desktop
    share/doc/ostrevel/copyright
    share/icons/hicolor/128x128/apps/ostrevel.png
    share/icons/hicolor/16x16/apps/ostrevel.png
    share/icons/hicolor/256x256/apps/ostrevel.png
    share/icons/hicolor/32x32/apps/ostrevel.png
    share/icons/hicolor/48x48/apps/ostrevel.png
    share/icons/hicolor/64x64/apps/ostrevel.png
    share/icons/hicolor/scalable/apps/ostrevel.svg
    share/man/man1/ostrevel.1.gz
    share/metainfo/org.example.ostrevel.metainfo.xml
    share/mime/packages/ostrevel.xml
)

# Compares the files under $1 with installed_files, each prefixed by $2.
check_file_list() {
    local root=$1 prefix=$2
    diff <(printf "$prefix%s\n" "${installed_files[@]}" | LC_ALL=C sort) \
        <(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort) ||
        fail "files installed under $root differ from the expected list (< expected, > installed)"
}
