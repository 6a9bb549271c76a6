# The installed desktop entry, AppStream metadata, MIME types and man pages pass their own
# validators without a warning, and the thumbnailer entry is what file managers read.
source "$(dirname "$0")/common.sh"
need desktop-file-utils desktop-file-validate
need appstream appstreamcli
need libxml2-utils xmllint
need shared-mime-info update-mime-database
need man-db man

prefix=$scratch/prefix
install_into "$prefix"
share=$prefix/share

# desktop-file-validate exits 0 on hints too; any output is a finding.
report=$(desktop-file-validate "$share/applications/ostrevel.desktop" 2>&1) ||
    fail "desktop entry: $report"
[ -z "$report" ] || fail "desktop entry: $report"

metainfo=$share/metainfo/org.example.ostrevel.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "AppStream metadata"
# Across the install: the launchable names a desktop entry that is there.
appstreamcli validate-tree --no-net "$prefix" || fail "AppStream metadata beside the desktop entry"
# What software centres show beside the validator's rules: the release, its age rating, a picture.
for query in 'string(/component/releases/release[1]/@version)="1.0.0.0"' \
    'count(/component/content_rating[@type="oars-1.1"])=1' \
    'count(/component/screenshots/screenshot[@type="default"]/image)=1' \
    'string(/component/launchable[@type="desktop-id"])="ostrevel.desktop"'; do
    [ "$(xmllint --xpath "$query" "$metainfo")" = true ] || fail "AppStream metadata: not $query"
done

# shared-mime-info publishes its format as the DTD inside its own database file.
dtd=$scratch/mime-info.dtd
sed -n '/^<!DOCTYPE mime-info \[$/,/^\]>$/{//!p}' /usr/share/mime/packages/freedesktop.org.xml >"$dtd"
[ -s "$dtd" ] || fail "no DTD in shared-mime-info's freedesktop.org.xml"
xmllint --noout --dtdvalid "$dtd" "$share/mime/packages/ostrevel.xml" ||
    fail "MIME types do not follow the shared-mime-info DTD"
report=$(XDG_DATA_DIRS=$share:/usr/share update-mime-database "$share/mime" 2>&1) || fail "update-mime-database: $report"
[ -z "$report" ] || fail "update-mime-database: $report"
[ -s "$share/mime/mime.cache" ] || fail "update-mime-database wrote no cache"

check_thumbnailer_entry "$prefix"

# The checks Debian's lintian makes of a man page.
for page in ostrevel ostrevel-thumbnailer; do
    report=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man1/$page.1.gz" 2>&1 >/dev/null) ||
        fail "man page $page: $report"
    [ -z "$report" ] || fail "man page $page: $report"
done
