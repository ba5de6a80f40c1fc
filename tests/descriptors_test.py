"""Standard input and output as a parent process may hand them down: non-blocking pipes with
late or slow peers, a directory, a closed descriptor, a full device. Waiting is not failing,
and a failed read or write is reported, never taken for a normal end.

usage: descriptors_test.py RECTANGLES RECTANGLES_CHECK"""
import os
import subprocess
import sys
import tempfile
import threading
import time

FAREWELL = b"\n******* Thanks! *******\n\n\n"


def script(commands):
    """A deterministic script of creates, moves and merges on a busy table."""
    lines = []
    for i in range(commands):
        x, y = 1 + (i * 7) % 76, 1 + (i * 5) % 20
        kind = i % 4
        if kind == 0:
            lines.append(f"create {x},{y}+{1 + i % 3},{1 + i % 2}")
        elif kind == 1:
            lines.append(f"moveright {x},1+{i % 5}")
        elif kind == 2:
            lines.append(f"moveleft {x},2+{i % 4}")
        else:
            lines.append(f"merge {x},1+{x},2")
    return ("\n".join(lines) + "\ndone\n").encode()


def reference_run(program, given):
    """The output of a plain run from a file to a file, which the other runs must equal."""
    return subprocess.run([program], input=given, capture_output=True, timeout=60).stdout


def nonblocking_output_slow_reader(program, given):
    expected = reference_run(program, given)
    r, w = os.pipe()
    os.set_blocking(w, False)
    with tempfile.TemporaryFile() as source:
        source.write(given)
        source.seek(0)
        proc = subprocess.Popen([program], stdin=source, stdout=w, stderr=subprocess.PIPE)
    os.close(w)
    time.sleep(0.5)  # the program meets a full pipe long before this
    got = bytearray()
    while chunk := os.read(r, 4096):
        got += chunk
    os.close(r)
    err = proc.stderr.read()
    status = proc.wait(timeout=60)
    return (status == 0 and not err and bytes(got) == expected,
                 f"{len(got)} of {len(expected)} bytes, status {status}, {err[:200]!r}")


def nonblocking_input_late_writer(program, given):
    expected = reference_run(program, given)
    r, w = os.pipe()
    os.set_blocking(r, False)
    proc = subprocess.Popen([program], stdin=r, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(r)

    def feed():
        time.sleep(0.3)
        try:
            for byte in given:  # one byte at a time: every word is cut somewhere
                os.write(w, bytes([byte]))
        except BrokenPipeError:  # the program ended early: reported below
            pass
        os.close(w)

    writer = threading.Thread(target=feed)
    writer.start()
    out, err = proc.communicate(timeout=60)
    writer.join()
    return (proc.returncode == 0 and not err and out == expected,
                 f"status {proc.returncode}, {len(out)} of {len(expected)} bytes, {err[:200]!r}")


def unreadable_input(program, stdin, reason):
    """A read that fails: the farewell text, the reason on standard error, status 1."""
    run = subprocess.run([program], stdin=stdin, capture_output=True, timeout=10)
    want = f"rectangles: cannot read standard input: {reason}\n".encode()
    return (run.returncode == 1 and run.stdout.endswith(FAREWELL) and run.stderr == want,
                 f"status {run.returncode}, {run.stdout[-40:]!r}, {run.stderr!r}")


def check_to_full_device(check_program):
    if not os.path.exists("/dev/full"):
        return (True, "skipped: no /dev/full")
    with open("/dev/full", "wb") as full:
        run = subprocess.run([check_program], stdout=full, stderr=subprocess.PIPE, timeout=10)
    want = b"rectangles_check: cannot write to standard output\n"
    return (run.returncode == 1 and run.stderr == want,
                 f"status {run.returncode}, {run.stderr!r}")


def main():
    program, check_program = sys.argv[1:3]
    closed = subprocess.run(["sh", "-c", 'exec "$0" <&-', program], capture_output=True,
                            timeout=10)
    cases = [
        ("non-blocking standard output, reader half a second late",
         lambda: nonblocking_output_slow_reader(program, script(2500))),
        ("non-blocking standard input, writer late, one byte at a time",
         lambda: nonblocking_input_late_writer(program, script(60))),
        ("standard input is a directory",
         lambda: unreadable_input(program, os.open("/", os.O_RDONLY), "Is a directory")),
        ("standard input is closed",
         lambda: (closed.returncode == 1 and closed.stdout.endswith(FAREWELL) and
                       closed.stderr == b"rectangles: cannot read standard input: "
                                        b"Bad file descriptor\n",
                       f"status {closed.returncode}, {closed.stderr!r}")),
        ("rectangles_check writing to a full device", lambda: check_to_full_device(check_program)),
    ]
    failures = 0
    for name, run in cases:
        ok, detail = run()
        print(f"{'ok' if ok else 'FAIL'}: {name}" + ("" if ok else f": {detail}"))
        failures += not ok
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
