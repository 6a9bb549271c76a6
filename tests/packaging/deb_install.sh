# The .deb unpacked into a throwaway root, never onto the machine that runs the tests: its files
# land under usr/, its thumbnailer entry is what file managers read, and once the MIME database and the desktop entries' cache are built there, as
# the system's triggers would, NFO and DIZ files are our types and open with our desktop entry.
# Only that root takes part: no settings, chosen defaults or applications of the machine.
source "$(dirname "$0")/common.sh"
need dpkg dpkg-deb
need shared-mime-info update-mime-database
need desktop-file-utils update-desktop-database
need xdg-utils xdg-mime

root=$scratch/root
dpkg-deb --extract "$DEB_DIR/ostrevel.deb" "$root" || fail "dpkg-deb --extract failed"
check_file_list "$root" usr/
for program in "${installed_programs[@]}"; do
    [ -x "$root/usr/$program" ] || fail "usr/$program is not executable"
done
need libxml2-utils xmllint
check_thumbnailer_entry "$root/usr"

share=$root/usr/share
XDG_DATA_DIRS=$share update-mime-database "$share/mime" || fail "update-mime-database"
update-desktop-database "$share/applications" || fail "update-desktop-database"

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_CONFIG_DIRS=$scratch/config-dirs
export XDG_DATA_HOME=$scratch/data XDG_DATA_DIRS=$share
export XDG_CURRENT_DESKTOP=GNOME LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$XDG_DATA_HOME"
declare -A type_of=([RELEASE.NFO]=text/x-nfo [FILE_ID.DIZ]=text/x-diz)
for name in "${!type_of[@]}"; do
    cp "$OSTREVEL_SOURCE/samples/ostrevel.nfo" "$scratch/$name"
    type=$(xdg-mime query filetype "$scratch/$name")
    [ "$type" = "${type_of[$name]}" ] || fail "unpacked: $name is '$type'"
    default=$(xdg-mime query default "$type")
    [ "$default" = ostrevel.desktop ] || fail "unpacked: $type opens with '$default'"
done
