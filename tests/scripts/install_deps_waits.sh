# scripts/install-deps against stand-ins for dpkg-query, apt-get and sleep, so the machine is left
# alone: it installs what is missing, waits while another apt run holds a lock, and gives up on
# any other failure with apt's own message.
set -euo pipefail
install_deps=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every package is missing; apt-get logs its arguments and fails with the lock message as often
# as $stubs/busy says, then with $stubs/failure if there is one, else succeeds.
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$STUBS/calls"
busy=$(cat "$STUBS/busy")
if [ "$busy" -gt 0 ]; then
    echo $((busy - 1)) >"$STUBS/busy"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
fi
if [ -e "$STUBS/failure" ]; then
    cat "$STUBS/failure" >&2
    exit 100
fi
STUB
cat >"$stubs/sleep" <<'STUB'
#!/bin/sh
echo "sleep $*" >>"$STUBS/calls"
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
chmod +x "$stubs"/*
export STUBS=$stubs PATH=$stubs:$PATH

run() {
    : >"$stubs/calls"
    echo "$1" >"$stubs/busy"
    "$install_deps" run >"$stubs/out" 2>&1
}

run 2 || fail "did not wait for the lock: $(cat "$stubs/out")"
[ "$(grep -c '^sleep' "$stubs/calls")" -eq 2 ] || fail "waits: $(cat "$stubs/calls")"
[ "$(grep -c ' update$' "$stubs/calls")" -eq 3 ] || fail "updates: $(cat "$stubs/calls")"
grep -q -- '-o DPkg::Lock::Timeout=600 install -y --no-install-recommends .*fonts-urw-base35' \
    "$stubs/calls" || fail "install: $(cat "$stubs/calls")"
[ "$(tail -n1 "$stubs/calls" | cut -d' ' -f3)" = install ] || fail "install is not last"

echo "E: Unable to locate package qt6-base-dev" >"$stubs/failure"
if run 0; then
    fail "a failed install was taken for a success"
fi
grep -q 'Unable to locate package' "$stubs/out" || fail "apt's message is lost: $(cat "$stubs/out")"
! grep -q '^sleep' "$stubs/calls" || fail "waited on a failure that is not a lock"
echo "PASS"
