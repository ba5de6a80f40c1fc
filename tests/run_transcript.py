"""Runs a program with a script on standard input and compares its whole output, byte for byte."""
import subprocess
import sys


def main():
    program, script, expected_file = sys.argv[1:4]
    with open(script, "rb") as f:
        given = f.read()
    with open(expected_file, "rb") as f:
        expected = f.read()
    run = subprocess.run([program], input=given, capture_output=True, timeout=60)
    problems = []
    if run.returncode != 0:
        problems.append(f"exit status {run.returncode}, expected 0")
    if run.stderr:
        problems.append(f"standard error not empty: {run.stderr[:200]!r}")
    if run.stdout != expected:
        got_lines = run.stdout.split(b"\n")
        want_lines = expected.split(b"\n")
        for number, (got, want) in enumerate(zip(got_lines, want_lines), 1):
            if got != want:
                problems.append(f"line {number} differs:\n  got      {got!r}\n  expected {want!r}")
                break
        else:
            problems.append(f"{len(got_lines)} lines, expected {len(want_lines)}")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
