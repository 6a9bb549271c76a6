# After an install into a prefix that the XDG search paths name, the MIME database and the desktop
# entries' cache built there map NFO and DIZ files, whatever the case of their names, to our types,
# and our types to our desktop entry.
source "$(dirname "$0")/common.sh"
need shared-mime-info update-mime-database
need desktop-file-utils update-desktop-database
need xdg-utils xdg-mime
need libglib2.0-bin gio

prefix=$scratch/prefix
install_into "$prefix"
XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"

# Nothing of the machine's own user may take part: no settings, no user data, no chosen defaults.
export HOME=$scratch/home
export XDG_CONFIG_HOME=$scratch/config
export XDG_CONFIG_DIRS=$scratch/config-dirs
empty=$scratch/empty
export XDG_DATA_HOME=$empty
export PATH=$prefix/bin:$PATH
export LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$XDG_DATA_HOME"
# xdg-mime asks GIO for a file's type on GNOME; GIO reads the databases of the XDG search paths.
# Elsewhere xdg-mime may fall back to file(1), which has a database of its own.
export XDG_CURRENT_DESKTOP=GNOME

documents=$scratch/documents
mkdir -p "$documents"
declare -A type_of=(
    [release.nfo]=text/x-nfo
    [RELEASE.NFO]=text/x-nfo
    [Release.Nfo]=text/x-nfo
    [FILE_ID.DIZ]=text/x-diz
    [file_id.diz]=text/x-diz
    [archive.diz]=text/x-diz
)
for name in "${!type_of[@]}"; do
    cp "$OSTREVEL_SOURCE/samples/ostrevel.nfo" "$documents/$name"
done

# data_home data_dirs: the type and default application of each document, through xdg-mime.
check_association() {
    local name type default
    for name in "${!type_of[@]}"; do
        type=$(XDG_DATA_HOME=$1 XDG_DATA_DIRS=$2 xdg-mime query filetype "$documents/$name")
        [ "$type" = "${type_of[$name]}" ] ||
            fail "$name is '$type', expected ${type_of[$name]} (XDG_DATA_HOME=$1 XDG_DATA_DIRS=$2)"
        default=$(XDG_DATA_HOME=$1 XDG_DATA_DIRS=$2 xdg-mime query default "$type")
        [ "$default" = ostrevel.desktop ] ||
            fail "$type opens with '$default' (XDG_DATA_HOME=$1 XDG_DATA_DIRS=$2)"
    done
}

# The machine's own database knows text/x-nfo (freedesktop.org declares it) but not our DIZ type.
for name in FILE_ID.DIZ archive.diz; do
    type=$(xdg-mime query filetype "$documents/$name")
    [ "$type" != text/x-diz ] || fail "$name is $type without our database"
done

# Our database alone, installed for everyone (a prefix in XDG_DATA_DIRS) or for one user
# (XDG_DATA_HOME); then beside the machine's own, as a desktop has it.
check_association "$empty" "$prefix/share"
check_association "$prefix/share" "$empty"
check_association "$empty" "$prefix/share:/usr/share"
check_association "$prefix/share" /usr/share

# The default came from the desktop entry's MimeType through mimeinfo.cache, with no chosen default.
grep -qx 'text/x-nfo=ostrevel.desktop;' "$prefix/share/applications/mimeinfo.cache" ||
    fail "mimeinfo.cache does not list ostrevel.desktop for text/x-nfo"
[ -z "$(find "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" -name '*mimeapps.list')" ] ||
    fail "a mimeapps.list appeared"

# GIO, which GNOME's file manager asks, chooses the same: our entry is the most specific handler
# of our types, ahead of the text editors that take any text/plain.
for type in text/x-nfo text/x-diz; do
    default=$(XDG_DATA_DIRS=$prefix/share:/usr/share gio mime "$type" | sed -n 1p)
    [ "$default" = "Default application for “$type”: ostrevel.desktop" ] ||
        fail "GIO: $default"
done
