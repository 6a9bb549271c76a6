# On a machine without Ostrevel, as root: dpkg installs the .deb, the system's triggers take its
# file types and desktop entry in, and dpkg removes it again, leaving the machine as it was.
source "$(dirname "$0")/common.sh"
need dpkg dpkg dpkg-query
need xdg-utils xdg-mime
need libglib2.0-bin gio

skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "dpkg -i needs root"
status=$(dpkg-query -W -f='${db:Status-Status}' ostrevel 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || skip "the package ostrevel is $status here"
for file in "${installed_files[@]}"; do
    [ ! -e "/usr/$file" ] || skip "/usr/$file exists already"
done

# What the triggers rewrite; after the removal it must be as before.
snapshot() {
    find /usr/share/mime /usr/share/applications /usr/share/icons/hicolor -type f -print0 2>/dev/null |
        LC_ALL=C sort -z | xargs -0 md5sum
}
snapshot >"$scratch/before"

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export XDG_CURRENT_DESKTOP=GNOME LC_ALL=C.UTF-8
unset XDG_DATA_DIRS XDG_CONFIG_DIRS
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
cp "$OSTREVEL_SOURCE/samples/ostrevel.nfo" "$scratch/FILE_ID.DIZ"

cleanups+=("dpkg --purge ostrevel >/dev/null 2>&1")
dpkg -i "$DEB_DIR/ostrevel.deb" >"$scratch/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$scratch/dpkg.log")"
[ "$(dpkg-query -W -f='${Status}' ostrevel)" = "install ok installed" ] || fail "not installed"
dpkg --verify ostrevel || fail "installed files differ from the package"
[ -x /usr/bin/ostrevel ] || fail "no /usr/bin/ostrevel"
type=$(xdg-mime query filetype "$scratch/FILE_ID.DIZ")
[ "$type" = text/x-diz ] || fail "installed: FILE_ID.DIZ is '$type'"
for type in text/x-nfo text/x-diz; do
    default=$(xdg-mime query default "$type")
    [ "$default" = ostrevel.desktop ] || fail "installed: $type opens with '$default'"
done

dpkg --purge ostrevel >"$scratch/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$scratch/dpkg.log")"
status=$(dpkg-query -W -f='${db:Status-Status}' ostrevel 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after removal the package is $status"
for file in "${installed_files[@]}"; do
    [ ! -e "/usr/$file" ] || fail "/usr/$file is left behind"
done
type=$(xdg-mime query filetype "$scratch/FILE_ID.DIZ")
[ "$type" != text/x-diz ] || fail "removed: FILE_ID.DIZ is still text/x-diz"
default=$(xdg-mime query default text/x-nfo)
[ "$default" != ostrevel.desktop ] || fail "removed: text/x-nfo still opens with ostrevel.desktop"
snapshot >"$scratch/after"
diff "$scratch/before" "$scratch/after" || fail "the removal left the system changed"
