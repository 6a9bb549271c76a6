# A private desktop for a benchmark script: an X server on the first free display from $1 on
# (ten tried) with a window manager, as a user's session has one. Sets DISPLAY, and xvfb and wm
# to the processes for the script's own trap to end.
start_desktop() {
    local display
    for display in $(seq "$1" $(($1 + 9))); do
        [ -e "/tmp/.X11-unix/X$display" ] || break
    done
    export DISPLAY=:$display
    Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 0.5
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
}
