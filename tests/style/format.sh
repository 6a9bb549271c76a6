# Every C++ source is as the style file lays it out, by the clang-format it was written for: a
# later clang-format lays some constructs out otherwise.
set -euo pipefail
top=$1
cd "$top"
mapfile -d '' sources < <(find src tests bench fuzz -path tests/fixtures -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
clang-format-14 --dry-run --Werror "${sources[@]}"
