#!/usr/bin/env python3
"""The built thumbnailer watched by strace as file managers start it: with a desktop session's
variables it connects to no display (no socket at all), with none it still makes no runtime
folder, and with the system's font cache out of date it leaves the home folder alone; it writes
nothing but its output and reads no more than the top of a large document.

Usage: syscalls.py THUMBNAILER SAMPLE"""
import os
import pathlib
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

THUMBNAILER, SAMPLE = sys.argv[1], sys.argv[2]
# All the program reads of a document (documenttop.h).
TOP_BYTES = 64 << 10
# The viewer's font, which fonts-dejavu-core installs.
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
# Calls that change the file system when they succeed.
WRITING = {"mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink", "unlinkat", "rmdir",
           "link", "linkat", "symlink", "symlinkat", "chmod", "fchmodat", "chown", "lchown",
           "fchownat", "truncate", "mknod", "mknodat", "utimes", "utimensat", "setxattr",
           "lsetxattr", "removexattr", "lremovexattr"}
OPENING = {"open", "openat", "openat2", "creat"}
NETWORK = {"socket", "socketpair", "connect", "bind", "sendto", "sendmsg"}
CALL = re.compile(r"^(\w+)\((.*)\)\s+= (-?\d+|\?)")
# The sanitizers' settings go on into a cleared environment, so that a run under them reports
# as the rest of the suite does; but for leaks, which cannot be looked for under ptrace (the
# other tests look for them).
SANITIZERS = ("LSAN_OPTIONS", "UBSAN_OPTIONS")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def private_folder(path):
    path.mkdir(mode=0o700)
    return path


def trace(scratch, arguments, environment, user=None):
    """Runs the program under strace, each thread in its own log; returns its status and calls
    as (name, arguments, result)."""
    logs = scratch / "trace"
    shutil.rmtree(logs, ignore_errors=True)
    logs.mkdir()
    for name in SANITIZERS:
        if name in os.environ:
            environment[name] = os.environ[name]
    environment["ASAN_OPTIONS"] = ":".join(
        filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    command = ["strace", "-f", "-ff", "-qq", "-y", "-s", "256", "-o", str(logs / "call")]
    if user is not None:
        command += ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                    "--clear-groups"]
    command += [THUMBNAILER] + arguments
    done = subprocess.run(command, env=environment, cwd=scratch, capture_output=True, text=True,
                          timeout=60)
    calls = []
    for log in logs.iterdir():
        for line in log.read_text(errors="replace").splitlines():
            match = CALL.match(line)
            if match:
                calls.append(match.groups())
    return done.returncode, done.stderr, calls


def writes(calls, allowed_folder):
    """The calls that changed the file system outside the allowed folder."""
    found = []
    for name, arguments, result in calls:
        if result.startswith("-"):
            continue
        opened = name in OPENING and re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", arguments)
        if not (opened or name in WRITING):
            continue
        paths = re.findall(r'"([^"]*)"', arguments)
        if not all(path.startswith(str(allowed_folder) + "/") for path in paths):
            found.append(f"{name}({arguments}) = {result}")
    return found


def check_run(what, status, errors, calls, out, output):
    if status != 0:
        fail(f"{what}: exit status {status}: {errors}")
    left = sorted(p.name for p in out.iterdir())
    if left != [output.name]:
        fail(f"{what}: the output's folder holds {left}")
    written = writes(calls, out)
    if written:
        fail(f"{what}: wrote outside its output's folder: {written}")


def desktop_session(scratch):
    runtime = private_folder(scratch / "runtime")
    home = private_folder(scratch / "home")
    out = private_folder(scratch / "session-out")
    large = scratch / "large.nfo"
    art = pathlib.Path(SAMPLE).read_bytes()
    large.write_bytes(art * (1 + (1 << 20) // len(art)))
    output = out / "large.png"
    environment = {"HOME": str(home), "XDG_RUNTIME_DIR": str(runtime), "DISPLAY": ":0",
                   "WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland",
                   "QT_QPA_PLATFORM": "wayland", "PATH": "/usr/bin:/bin"}
    status, errors, calls = trace(scratch, ["-s", "256", str(large), str(output)], environment)
    check_run("a desktop session", status, errors, calls, out, output)
    sockets = [f"{name}({arguments})" for name, arguments, _ in calls if name in NETWORK]
    if sockets:
        fail(f"a desktop session: made sockets or connections: {sockets}")
    read = sum(int(result) for name, arguments, result in calls
               if name in ("read", "pread64", "readv", "preadv")
               and arguments.startswith(tuple(f"{fd}<{large}>" for fd in range(1024)))
               and not result.startswith("-"))
    if not 0 < read <= TOP_BYTES:
        fail(f"a desktop session: read {read} bytes of a large document, more than {TOP_BYTES}")
    if list(runtime.iterdir()) or list(home.iterdir()):
        fail("a desktop session: something was left in the runtime or home folder")


def no_session(scratch):
    home = scratch / "open-home"
    home.mkdir(mode=0o755)
    out = scratch / "open-out"
    out.mkdir(mode=0o755)
    output = out / "sample.png"
    environment = {"HOME": str(home), "PATH": "/usr/bin:/bin"}
    status, errors, calls = trace(scratch, ["-s", "128", SAMPLE, str(output)], environment)
    check_run("no session", status, errors, calls, out, output)


def stale_font_cache(scratch):
    # A font folder of which the system's cache knows nothing, as after fonts were installed
    # without renewing it: fontconfig would write a cache of it into the home folder.
    fonts = scratch / "fonts"
    fonts.mkdir()
    shutil.copy(FONT, fonts / "Unknown.ttf")
    config = scratch / "fonts.conf"
    config.write_text('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                      f"<fontconfig><include>/etc/fonts/fonts.conf</include><dir>{fonts}</dir>"
                      "</fontconfig>\n")
    home = scratch / "writable-home"
    home.mkdir(mode=0o755)
    out = private_folder(scratch / "fonts-out")
    output = out / "sample.png"
    # As root the system's own cache folder is writable too: the run is made as nobody, on a copy
    # of the sample in the scratch folder, as the source tree may be in a home folder that nobody
    # cannot enter (root's, mode 0700).
    sample = scratch / "fonts-sample.nfo"
    shutil.copy(SAMPLE, sample)
    os.chmod(sample, 0o644)
    user = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
    if user is not None:
        for path in (scratch, home, out):
            os.chown(path, user.pw_uid, user.pw_gid)
    environment = {"HOME": str(home), "FONTCONFIG_FILE": str(config), "PATH": "/usr/bin:/bin"}
    status, errors, calls = trace(scratch, ["-s", "128", str(sample), str(output)], environment,
                                  user)
    check_run("a font cache out of date", status, errors, calls, out, output)
    if list(home.iterdir()):
        fail(f"a font cache out of date: the home folder holds {list(home.iterdir())}")


def main():
    if shutil.which("strace") is None:
        fail("strace is missing (Debian package strace)")
    with tempfile.TemporaryDirectory(prefix="ostrevel-syscalls.") as folder:
        scratch = pathlib.Path(folder)
        os.chmod(scratch, 0o755)
        for scenario in (desktop_session, no_session, stale_font_cache):
            scenario(scratch)
            print(f"{scenario.__name__}: PASS")


main()
