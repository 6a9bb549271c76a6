# Shared by the end-to-end tests: a private X server with a window manager, and small helpers to
# drive the real binary as a user would. Source it, then call start_desktop.
set -euo pipefail

e2e_dir=$(mktemp -d "${TMPDIR:-/tmp}/ostrevel-e2e.XXXXXX")
e2e_pids=()

cleanup_desktop() {
    local pid
    for pid in "${e2e_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$e2e_dir"
}
trap cleanup_desktop EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# True once the X server $1 takes connections (within 5 seconds).
answers() {
    local tries=0
    until xdpyinfo -display "$1" >/dev/null 2>&1; do
        sleep 0.05
        tries=$((tries + 1))
        [ $tries -lt 100 ] || return 1
    done
}

# Starts Xvfb on a free display and openbox on it; exports DISPLAY. The display number is
# drawn at random and tried, since Xvfb's own choice of a free one races with other servers
# starting at the same moment.
start_desktop() {
    local size=${1:-1280x1024}
    local attempt number xvfb tries
    for attempt in $(seq 1 20); do
        number=$((100 + RANDOM % 900))
        [ -e "/tmp/.X$number-lock" ] && continue
        : >"$e2e_dir/display"
        Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp \
            3>"$e2e_dir/display" 2>"$e2e_dir/xvfb.log" &
        xvfb=$!
        tries=0
        until [ -s "$e2e_dir/display" ] || ! kill -0 "$xvfb" 2>/dev/null; do
            sleep 0.05
            tries=$((tries + 1))
            [ $tries -lt 600 ] || fail "Xvfb did not start: $(cat "$e2e_dir/xvfb.log")"
        done
        # Ready by its own word, and taking connections: otherwise another display is tried.
        if [ -s "$e2e_dir/display" ] && answers ":$(head -n1 "$e2e_dir/display")"; then
            e2e_pids+=("$xvfb")
            break
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        : >"$e2e_dir/display"
    done
    [ -s "$e2e_dir/display" ] || fail "no free display for Xvfb: $(cat "$e2e_dir/xvfb.log")"
    export DISPLAY=":$(head -n1 "$e2e_dir/display")"
    # A private session bus with the accessibility bus on it, so tests read what a screen reader
    # reads (texts of the status bar, the error box, the labels). A test with several desktops
    # shares the one bus.
    if [ -z "${E2E_SESSION_BUS:-}" ]; then
        fail "run the test through run-e2e (it provides the session bus)"
    fi
    if [ ! -e "$e2e_dir/atspi.log" ]; then
        /usr/libexec/at-spi-bus-launcher --launch-immediately >"$e2e_dir/atspi.log" 2>&1 &
        e2e_pids+=($!)
    fi
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    # Openbox runs its start-up command once it has started, when it answers requests.
    local openbox ready="$e2e_dir/openbox$DISPLAY.started"
    for attempt in 1 2 3; do
        openbox --sm-disable --startup "touch $ready" >"$e2e_dir/openbox.log" 2>&1 &
        openbox=$!
        sleep 0.2
        kill -0 "$openbox" 2>/dev/null && break
        wait "$openbox" 2>/dev/null || true
    done
    e2e_pids+=("$openbox")
    tries=0
    until [ -e "$ready" ]; do
        sleep 0.05
        tries=$((tries + 1))
        [ $tries -lt 600 ] || fail "openbox did not start on $DISPLAY: $(cat "$e2e_dir/openbox.log") Xvfb: $(cat "$e2e_dir/xvfb.log")"
    done
    # The server's first key from the X test extension announces a new keyboard map, on which
    # openbox lets go of its key bindings and takes them again: a binding pressed meanwhile (a
    # test's first key being Alt+F4) is lost. So that first key is pressed here, and openbox is
    # known to be past it once it has answered a later request.
    xdotool key shift
    wm_answers on 1
    wm_answers off 0
}

# Asks the window manager to show the desktop ($1: on or off) and waits until it says so ($2).
wm_answers() {
    local tries=0
    wmctrl -k "$1"
    until xprop -root _NET_SHOWING_DESKTOP 2>/dev/null | grep -q "= $2\$"; do
        sleep 0.05
        tries=$((tries + 1))
        [ $tries -lt 600 ] || fail "openbox did not answer on $DISPLAY: $(cat "$e2e_dir/openbox.log")"
    done
}

# Starts a Wayland compositor (weston) of output size $1 x $2 in the X server, with the keyboard
# focus; its socket is in $socket and its X window in $compositor. The program is its client
# with WAYLAND_DISPLAY=$socket and no DISPLAY.
start_weston() {
    export XDG_RUNTIME_DIR=$e2e_dir/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    socket=ostrevel-e2e
    weston --backend=x11-backend.so --socket="$socket" --width="$1" --height="$2" --idle-time=0 \
        --no-config >"$e2e_dir/weston.log" 2>&1 &
    e2e_pids+=($!)
    # Its output's X window, as its log names it.
    local tries=0
    until compositor=$(sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$e2e_dir/weston.log") &&
        [ -n "$compositor" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
        sleep 0.05
        tries=$((tries + 1))
        [ $tries -lt 200 ] || fail "weston did not start: $(cat "$e2e_dir/weston.log")"
    done
    wait_active "$compositor"
}

# Starts the program in the background; its pid is in $app_pid, its exit code later from wait_app.
start_app() {
    "$OSTREVEL" "$@" >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
    app_pid=$!
}

# Waits for the program to end and sets app_code to its exit code. (Not in a subshell: only
# this shell can wait for its child.)
wait_app() {
    local tries=0
    while kill -0 "$app_pid" 2>/dev/null; do
        sleep 0.05
        tries=$((tries + 1))
        if [ $tries -ge 600 ]; then
            kill "$app_pid"
            fail "the program did not end"
        fi
    done
    app_code=0
    wait "$app_pid" || app_code=$?
}

# Prints the id of the first visible window whose title is exactly $1, waiting for it.
window_named() {
    local id tries=0
    until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ]; do
        sleep 0.05
        tries=$((tries + 1))
        [ $tries -lt 600 ] || fail "no window named '$1'"
    done
    echo "$id"
}

# Prints the active window's id.
active_window() { xdotool getactivewindow 2>/dev/null || true; }

# Waits until the window $1 is the active one.
wait_active() {
    local tries=0
    until [ "$(active_window)" = "$1" ]; do
        sleep 0.05
        tries=$((tries + 1))
        [ $tries -lt 600 ] || fail "window $1 did not become active"
    done
}

# Prints "X Y W H" of a window's client area on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /^  Width/{w=$2} /^  Height/{h=$2} END{print x, y, w, h}'
}

# Prints "LEFT RIGHT TOP BOTTOM": the window manager's frame around a window.
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }

# Prints the screen's size as "W H".
screen_size() { xdpyinfo | awk '/dimensions:/{split($2, s, "x"); print s[1], s[2]}'; }

# Prints the share (0 to 1) of the pixels of the region W H X Y of image $1 that have colour $6
# (an ImageMagick colour such as "rgb(192,192,192)"), give or take $7 percent (default 0).
colour_share() {
    local marker="rgb(1,2,3)"
    convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -fuzz "${7:-0}%" -fill "$marker" \
        +opaque "$6" -fuzz 0 -fill white +opaque "$marker" -fill black -opaque "$marker" \
        -colorspace Gray -format '%[fx:mean]' info:
}

# Prints the lengths of the runs of light and dark pixels down the column X of image $1 from Y
# for H pixels, one run a line as "light N" or "dark N".
column_runs() {
    convert "$1" -crop "1x${4}+${2}+${3}" +repage -colorspace Gray -threshold 50% txt:- |
        awk -F'[ ,:]+' 'NR > 1 { v = ($0 ~ /#FFFFFF|white/) ? "light" : "dark";
            if (v == last) n++; else { if (last != "") print last, n; last = v; n = 1 } }
            END { print last, n }'
}

# True when $1 >= $2, both decimal numbers.
at_least() { awk -v a="$1" -v b="$2" 'BEGIN{exit !(a >= b)}'; }

# Opens the viewer's context menu with a right click at client point X Y of window $1.
context_menu_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 3
    settle
}

# Saves a screenshot of the whole screen to $1.
screenshot() { import -window root "$1"; }

# Prints the colour of the pixel at x y of image $1 as "r,g,b" (0-255).
pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# Reads through the accessibility bus: a11y ARGS... (see a11y.py).
a11y() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/a11y.py" "$(basename "$OSTREVEL")" "$@"; }

# Lets pending events settle.
settle() { sleep "${1:-0.3}"; }
