# Builds the .deb with CPack into DEB_DIR, for the tests that read and install it.
source "$(dirname "$0")/common.sh"
need dpkg dpkg-deb

rm -rf "$DEB_DIR"
mkdir -p "$DEB_DIR"
"$CPACK" --config "$OSTREVEL_BUILD/CPackConfig.cmake" -B "$DEB_DIR/cpack" >"$DEB_DIR/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$DEB_DIR/cpack.log")"
mv "$DEB_DIR/cpack/ostrevel_1.0.0.0_$(dpkg --print-architecture).deb" "$DEB_DIR/ostrevel.deb" ||
    fail "cpack made no ostrevel_1.0.0.0 package: $(ls "$DEB_DIR/cpack")"
rm -rf "$DEB_DIR/cpack"
