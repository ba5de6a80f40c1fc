"""Hostile input: every case must end with exit status 0, the farewell text, nothing on standard
error, and peak memory close to the program's idle size, however large the input.

Peak memory is measured by GNU time on the program alone; large inputs are written to a file in
pieces, so this script stays small too."""
import os
import subprocess
import sys
import tempfile

FAREWELL = b"\n******* Thanks! *******\n\n\n"
PROMPT = (b"\nType a command (create x,y+l,h | moveleft x,y+p | moveright x,y+p | "
          b"merge x1,y1+x2,y2 | done): ")
INVALID = b"Error: Invalid command format. Please use one of the specified formats.\n"
DIMENSIONS = (b"Error: Invalid dimensions or coordinates. Width, height, x, and y must be "
              b"greater than zero.\n")
MIB = 1 << 20

# name, input, expected output (None: only the common checks). An input is bytes, or a list of
# (bytes, count) pieces for large ones.
CASES = [
    ("NUL and high bytes in words", b"cre\0ate do\xffne \x80\x81 create\0 done",
     PROMPT + INVALID + PROMPT + INVALID + PROMPT + INVALID + PROMPT + PROMPT + FAREWELL),
    ("NUL and high bytes in numbers", b"create 1\0,1+5,5 create 1,\xff1+5,5", None),
    ("carriage returns", b"create\r1,1+1,1\r\rdone\r\n", None),
    ("64 MiB word", [(b"x" * MIB, 64)], PROMPT + INVALID + PROMPT + FAREWELL),
    ("64 MiB word beginning with a name", [(b"create", 1), (b"1" * MIB, 64), (b" done", 1)],
     PROMPT + PROMPT + FAREWELL),
    ("64 MiB of white space", [(b" \t\n\r\v\f" * (MIB // 6), 64 * 6)], PROMPT + FAREWELL),
    ("thousands of digits", b"create " + b"9" * 5000 + b",1+1,1 merge -" + b"0" * 5000 + b"1,1+1,1",
     None),
    ("signs without digits", b"create -,+ moveleft +-+ merge -", None),
    ("end of input inside a word", b"create 1,1+2,2 mov", None),
    ("end of input after a sign", b"create 1,1+2,-", PROMPT + DIMENSIONS + PROMPT + FAREWELL),
    ("end of input between a number and its separator", b"moveright 1,1",
     PROMPT + b"Error: Invalid moveright command format.\n" + PROMPT + FAREWELL),
    ("done glued to text", b"donedone xdone done, done", PROMPT + PROMPT + INVALID + PROMPT + PROMPT
     + FAREWELL),
]


def run(program, data):
    """Runs `program` with `data` on standard input; returns (status, stdout, stderr, peak KiB).
    Only the last MiB of standard output is kept."""
    pieces = [(data, 1)] if isinstance(data, bytes) else data
    with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as out, \
            tempfile.TemporaryFile() as err, tempfile.NamedTemporaryFile() as peak:
        for piece, count in pieces:
            for _ in range(count):
                given.write(piece)
        given.seek(0)
        status = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name, program],
                                stdin=given, stdout=out, stderr=err, timeout=120).returncode
        size = out.tell()
        out.seek(max(0, size - MIB))
        err.seek(0)
        return status, out.read(), err.read(), int(open(peak.name).read().split()[-1])


def output_failure_is_reported(program):
    """A full disk on standard output ends the run with status 1 and a message, even when the
    input would go on for ever."""
    if not os.path.exists("/dev/full"):
        print("skipped: no /dev/full")
        return True
    with open("/dev/full", "wb") as full:
        proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=full,
                                stderr=subprocess.PIPE)
        try:
            while proc.poll() is None:
                proc.stdin.write(b"create 1,1+1,1 moveright 1,1+1\n" * 1000)
        except BrokenPipeError:
            pass
        err = proc.communicate(timeout=30)[1]
    ok = proc.returncode == 1 and b"cannot write to standard output" in err
    print(f"{'ok' if ok else 'FAIL'}: output to a full disk (status {proc.returncode}, {err!r})")
    return ok


def main():
    program = sys.argv[1]
    _, _, _, idle = run(program, b"done")
    failures = 0
    for name, data, expected in CASES:
        status, out, err, peak = run(program, data)
        problems = []
        if status != 0:
            problems.append(f"exit status {status}")
        if err:
            problems.append(f"standard error {err[:200]!r}")
        if not out.endswith(FAREWELL):
            problems.append(f"no farewell text at the end: {out[-100:]!r}")
        if expected is not None and out != expected:
            problems.append(f"output {out[:300]!r}")
        # A few MiB above idle, whatever the input's size.
        if peak > idle + 4 * 1024:
            problems.append(f"peak memory {peak} KiB, idle {idle} KiB")
        print(f"{'FAIL' if problems else 'ok'}: {name} (peak {peak} KiB, idle {idle} KiB)")
        for p in problems:
            print("   ", p)
        failures += bool(problems)
    failures += not output_failure_is_reported(program)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
