# cmake --install puts every file where the desktop looks for it, under the prefix given and under
# DESTDIR, and the theme's icons have the sizes their folders name.
source "$(dirname "$0")/common.sh"

install_into "$scratch/prefix"
check_file_list "$scratch/prefix" ""
install_into /usr "$scratch/stage"
check_file_list "$scratch/stage" usr/

prefix=$scratch/prefix
for file in "${installed_files[@]}"; do
    if [[ " ${installed_programs[*]} " == *" $file "* ]]; then
        [ -x "$prefix/$file" ] || fail "$file is not executable"
    else
        [ ! -x "$prefix/$file" ] || fail "$file is executable"
    fi
done

# Each PNG's header gives the size of its folder, with an alpha channel for the transparent corners.
for png in "$prefix"/share/icons/hicolor/*x*/apps/ostrevel.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    /usr/bin/python3 - "$png" "$size" <<'PYTHON' || fail "$png"
import struct, sys
data = open(sys.argv[1], "rb").read(33)
width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
expected = tuple(int(n) for n in sys.argv[2].split("x"))
if data[:8] != b"\x89PNG\r\n\x1a\n" or (width, height) != expected or colour != 6:
    sys.exit(f"{width} x {height}, colour type {colour}, expected {expected} with alpha")
PYTHON
done
cmp "$prefix/share/icons/hicolor/scalable/apps/ostrevel.svg" "$OSTREVEL_SOURCE/images/stickynote.svg" ||
    fail "the scalable icon is not the sticky note"
