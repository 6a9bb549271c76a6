# The installed thumbnailer run as the GNOME desktop's thumbnail factory runs it: by the Exec line
# of its entry, in bubblewrap, with the system read-only (/usr, holding the install, and the
# loader's cache), no network or other namespace shared, no home, a fresh private folder as /tmp
# that is the only one writable, the input bound read-only into it, and ending with its parent.
# With a cleared environment, and with the variables a session hands on, it draws the picture and
# leaves nothing else in the folder; a document it does not draw leaves nothing at all.
source "$(dirname "$0")/common.sh"
need bubblewrap bwrap
need libxml2-utils xmllint

# Namespaces are the sandbox; without them no file manager could run it either.
if ! report=$(bwrap --unshare-all --die-with-parent --ro-bind / / true 2>&1); then
    fail "bubblewrap makes no namespaces here: $report (as root, the kernel or a container" \
        "refuses them; as a user, unprivileged user namespaces are off:" \
        "$(cat /proc/sys/kernel/unprivileged_userns_clone 2>/dev/null || echo ?)," \
        "or restricted: $(cat /proc/sys/kernel/apparmor_restrict_unprivileged_userns 2>/dev/null || echo ?))"
fi

stage=$scratch/stage
install_into /usr "$stage"
check_thumbnailer_entry "$stage/usr"
read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "$stage/usr/share/thumbnailers/ostrevel.thumbnailer")"

# The desktop's sandbox, with the install laid over the system's /usr as the package puts it.
# Bubblewrap before 0.10 (Ubuntu 24.04's, Debian 12's without its updates) lays no tree over
# another: there the install goes over /usr/local, which Debian and Ubuntu leave empty, and the
# Exec line's program is named by its path in it.
if bwrap --help 2>&1 | grep -q -- --overlay-src; then
    sandbox=(bwrap --overlay-src /usr --overlay-src "$stage/usr" --ro-overlay /usr)
    program_folder=
else
    sandbox=(bwrap --ro-bind /usr /usr --ro-bind "$stage/usr" /usr/local)
    program_folder=/usr/local/bin/
fi
sandbox+=(--ro-bind /etc/ld.so.cache /etc/ld.so.cache)
for dir in bin lib lib64 sbin; do
    [ -e "/$dir" ] || continue
    if [ "$(stat -L -c %d:%i "/$dir")" = "$(stat -L -c %d:%i "/usr/$dir" 2>/dev/null)" ]; then
        sandbox+=(--symlink "usr/$dir" "/$dir")
    else
        sandbox+=(--ro-bind "/$dir" "/$dir")
    fi
done
sandbox+=(--proc /proc --dev /dev --chdir / --setenv GIO_USE_VFS local --unshare-all
    --die-with-parent --clearenv)
# A run under the sanitizers reports from inside too; their leak check needs files the sandbox
# does not hold, and the tests outside it look for leaks.
[ -z "${ASAN_OPTIONS:-}" ] || sandbox+=(--setenv ASAN_OPTIONS "$ASAN_OPTIONS:detect_leaks=0")
[ -z "${UBSAN_OPTIONS:-}" ] || sandbox+=(--setenv UBSAN_OPTIONS "$UBSAN_OPTIONS")

# thumbnail_in_sandbox NAME INPUT EXPECTED_STATUS [bwrap arguments...]: the Exec line expanded as
# the desktop expands it, for a copy of INPUT by the desktop's name, in a folder of its own.
thumbnail_in_sandbox() {
    local name=$1 input=$2 expected=$3 size=256 word status=0
    shift 3
    local out=$scratch/$name in=/tmp/gnome-desktop-file-to-thumbnail.nfo
    local picture=/tmp/gnome-desktop-thumbnailer.png
    mkdir -m 700 "$out"
    local command=("$program_folder${exec_line[0]}")
    for word in "${exec_line[@]:1}"; do
        word=${word//%s/$size}
        word=${word//%i/$in}
        command+=("${word//%o/$picture}")
    done
    "${sandbox[@]}" "$@" --bind "$out" /tmp --ro-bind "$input" "$in" "${command[@]}" \
        >"$scratch/$name.log" 2>&1 || status=$?
    [ "$status" -eq "$expected" ] || fail "$name: exit status $status, not $expected: $(cat "$scratch/$name.log")"
    # The input's mount point is the desktop's; anything else was written by the thumbnailer.
    local left
    left=$(cd "$out" && find . -mindepth 1 -printf '%P\n' | grep -vx "$(basename "$in")" || true)
    if [ "$expected" -eq 0 ]; then
        [ "$left" = "$(basename "$picture")" ] || fail "$name: the folder holds '$left'"
        /usr/bin/python3 - "$out/$(basename "$picture")" "$size" <<'PYTHON' || fail "$name"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
width, height = struct.unpack(">II", data[16:24])
if data[:8] != b"\x89PNG\r\n\x1a\n" or not 0 < max(width, height) <= int(sys.argv[2]):
    sys.exit(f"not a PNG of at most {sys.argv[2]} pixels: {width} x {height}")
PYTHON
    else
        [ -z "$left" ] || fail "$name: failed, but the folder holds '$left'"
    fi
}

sample=$OSTREVEL_SOURCE/samples/ostrevel.nfo
thumbnail_in_sandbox cleared "$sample" 0
# What a session names, none of which is there inside: its home, its runtime folder, displays.
thumbnail_in_sandbox session "$sample" 0 --setenv HOME "$HOME" \
    --setenv XDG_RUNTIME_DIR "/run/user/$(id -u)" --setenv DISPLAY :0 \
    --setenv WAYLAND_DISPLAY wayland-0 --setenv XDG_SESSION_TYPE wayland
thumbnail_in_sandbox utf16 "$OSTREVEL_SOURCE/tests/fixtures/unicode/twin-utf16le.nfo" 0
printf '{\\rtf1\\ansi rich text}' >"$scratch/rich.nfo"
thumbnail_in_sandbox rich "$scratch/rich.nfo" 1
echo PASS
