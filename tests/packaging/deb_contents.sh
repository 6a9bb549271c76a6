# The .deb's control data names the package, its version and what it needs at run time; it holds
# exactly the installed files, under /usr, owned by root, with the programs alone executable.
source "$(dirname "$0")/common.sh"
need dpkg dpkg-deb

deb=$DEB_DIR/ostrevel.deb
field() { dpkg-deb --field "$deb" "$1"; }

[ "$(field Package)" = ostrevel ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.0.0.0 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Section)" ] || fail "no Section"
field Description | sed -n 1p | grep -qx 'viewer for NFO and DIZ files' ||
    fail "Description: $(field Description | sed -n 1p)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "the Description has no long part"

# The names in Depends, without their versions.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | LC_ALL=C sort -u)
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-dejavu-core \
    fonts-liberation2 fonts-urw-base35; do
    grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
recommends=$(field Recommends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for package in fonts-noto-cjk qt6-wayland; do
    grep -qx "$package" <<<"$recommends" || fail "Recommends lacks $package: $(field Recommends)"
done

contents=$(dpkg-deb --contents "$deb")
diff <(printf './usr/%s\n' "${installed_files[@]}" | LC_ALL=C sort) \
    <(awk '$1 !~ /^d/ {print $6}' <<<"$contents" | LC_ALL=C sort) ||
    fail "the package's files differ from the installed ones (< expected, > packaged)"
awk '$1 !~ /^d/ && $2 != "root/root" {print; bad = 1} END {exit bad}' <<<"$contents" ||
    fail "files not owned by root"
programs=$(printf './usr/%s ' "${installed_programs[@]}")
awk -v programs=" $programs" '$1 !~ /^d/ && $1 != (index(programs, " " $6 " ") ? "-rwxr-xr-x" : "-rw-r--r--") {print; bad = 1}
    END {exit bad}' <<<"$contents" || fail "wrong modes"
