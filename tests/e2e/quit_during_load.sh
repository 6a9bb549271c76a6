# Ended by the desktop (SIGTERM, or SIGHUP when its terminal goes) while the viewer is still busy
# with a file that takes long to show, the program ends with exit code 0 and does not wait for
# the work. The file: one paragraph in 30,000 fonts.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
rtf="$e2e_dir/fonts.rtf"
awk 'BEGIN {
    n = 30000
    printf "{\\rtf1{\\fonttbl"
    for (i = 0; i < n; i++) printf "{\\f%d F%d;}", i, i
    printf "}"
    for (i = 0; i < n; i++) printf "\\f%d x", i
    printf "}\n"
}' >"$rtf"

for signal in TERM HUP; do
    start_app "$rtf"
    window_named Ostrevel >/dev/null
    settle 1
    kill -"$signal" "$app_pid"
    wait_app
    [ "$app_code" -eq 0 ] || fail "exit code $app_code after SIG$signal during the load"
done
echo "PASS"
