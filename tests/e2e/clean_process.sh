# Started as from a bare X session (no session bus named, no runtime folder), or from one whose
# bus address says to launch a bus, the program starts no other program, leaves no process
# behind when it quits, and writes nothing to its home or temporary folders.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop

# Everything the program starts inherits this mark, daemons that detach included.
mark="OSTREVEL_E2E_MARK=$$-$RANDOM$RANDOM"
marked() {
    grep -l -z -x -F "$mark" /proc/[0-9]*/environ 2>/dev/null | sed 's|/proc/\([0-9]*\)/.*|\1|' || true
}
leftovers=()
end_leftovers() {
    local pid
    for pid in "${leftovers[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap 'end_leftovers; cleanup_desktop' EXIT

# The D-Bus library falls back to dbus-launch on the PATH when its own is not installed: this
# one says that it ran and leaves a process behind, as the real one's bus daemon does.
mkdir "$e2e_dir/bin" "$e2e_dir/home" "$e2e_dir/tmp"
cat >"$e2e_dir/bin/dbus-launch" <<EOF
#!/bin/sh
: >"$e2e_dir/launched"
sleep 120 </dev/null >/dev/null 2>&1 &
exit 1
EOF
chmod +x "$e2e_dir/bin/dbus-launch"
chmod 700 "$e2e_dir/home" "$e2e_dir/tmp"
art="$e2e_dir/rows.nfo"
cp "$OSTREVEL_FIXTURES/e2e/rows.nfo" "$art"

# Runs the program with the session bus named as $1 ("" for none) to its Quit.
run_bare() {
    local bus=(-u DBUS_SESSION_BUS_ADDRESS)
    [ -z "$1" ] || bus=("DBUS_SESSION_BUS_ADDRESS=$1")
    env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
        -u XDG_STATE_HOME "${bus[@]}" "$mark" HOME="$e2e_dir/home" TMPDIR="$e2e_dir/tmp" \
        PATH="$e2e_dir/bin:$PATH" "$OSTREVEL" "$art" >"$e2e_dir/app.out" 2>"$e2e_dir/app.err" &
    app_pid=$!
    win=$(window_named Ostrevel)
    wait_active "$win"
    settle 1

    running=$(marked)
    [ "$running" = "$app_pid" ] || {
        leftovers=($running)
        fail "processes besides the program while it runs (bus '$1'): $(echo $running)"
    }
    [ ! -e "$e2e_dir/launched" ] || fail "the program ran dbus-launch (bus '$1')"

    context_menu_at "$win" 300 150
    xdotool key Up Return
    wait_app
    [ "$app_code" -eq 0 ] || fail "exit code $app_code after Quit"
    left=$(marked)
    leftovers=($left)
    [ -z "$left" ] || fail "processes left after the program ended: $(echo $left)"
    written=$(find "$e2e_dir/home" "$e2e_dir/tmp" -mindepth 1)
    [ -z "$written" ] || fail "the program wrote: $written"
    if grep -q 'XDG_RUNTIME_DIR' "$e2e_dir/app.err"; then
        fail "Qt went without a runtime folder: $(cat "$e2e_dir/app.err")"
    fi
}

run_bare ""
run_bare "autolaunch:"
echo "PASS"
