# A program whose viewer window's layout data cannot be read: the "Application Error" box names
# the kind of failure and its message, no window comes up, and after OK the exit code is 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop
start_app malformed
a11y wait alert 'Application Error' || fail "no Application Error box"
text=$(a11y name alert/label)
case "$text" in
EReadError:*) ;;
*) fail "the box reads '$text'" ;;
esac
[ -z "$(xdotool search --onlyvisible --name '^Ostrevel$' 2>/dev/null)" ] || fail "a window came up"
xdotool key Return
wait_app
[ "$app_code" -eq 1 ] || fail "exit code $app_code, expected 1"
echo "PASS"
