# scripts/check-layers on small trees of its own: a folder that includes a layer above it, a peer,
# or a folder in no layer is found and named; includes that point down, within a part's own
# sub-folders, and names without a folder, pass.
set -euo pipefail
check_layers=$1
tree=$(mktemp -d)
report=$(mktemp)
trap 'rm -rf "$tree" "$report"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Writes one file that includes the names given, in a fresh tree.
source_file() {
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$1")"
    local file=$1
    shift
    for included in "$@"; do
        echo "#include \"$included\""
    done >"$tree/$file"
}

source_file vcl/richedit/trichedit.cpp trichedit.h core/plaintext.h vcl/failures/exception.h
"$check_layers" "$tree" || fail "includes that point down were refused"
# A part's sub-folders are of its layer: they include each other and the part's own files.
source_file vcl/richedit/plain/plainview.cpp vcl/richedit/rich/richview.h vcl/richedit/trichedit.h \
    core/plaintext.h
"$check_layers" "$tree" || fail "a sub-folder's includes within its part were refused"

for case in "vcl/controls/tlabel.cpp vcl/forms/hintwindow.h" \
    "vcl/richedit/trichedit.cpp vcl/forms/tform.h" \
    "vcl/richedit/plain/plainview.cpp vcl/forms/tform.h" \
    "core/plaintext.cpp vcl/failures/consts.h" \
    "vcl/forms/tform.cpp vcl/unknown/thing.h" \
    "vcl/elsewhere/thing.cpp core/plaintext.h"; do
    read -r file included <<<"$case"
    source_file "$file" "$included"
    if "$check_layers" "$tree" 2>"$report"; then
        fail "$file including $included passed"
    fi
    grep -q "${file%/*}" "$report" || fail "the report of $file does not name it: $(cat "$report")"
done
