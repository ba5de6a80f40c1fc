"""Runs rectangles_check and checks its whole output, standard error and exit status.

With --broken, runs the copy whose createRectangle lets rectangles fall at once: a check must
fail even in a release build, report its condition on standard error and end the run abnormally,
after the lines printed before it."""
import subprocess
import sys

LINES = [
    "Success: Rectangle created successfully.",
    "test_createRectangle passed.",
    "Success: Rectangle created successfully.",
    "Success: Rectangle created successfully.",
    "Success: Rectangle moved successfully.",
    "Error: Cannot merge the specified rectangles.",
    "test_integration passed.",
    "All tests passed.",
]
FAILED_CHECK = ("head->next->rect.x == 10 && head->next->rect.y == 10 && "
                "head->next->rect.l == 5 && head->next->rect.h == 5")


def main():
    program = sys.argv[1]
    broken = "--broken" in sys.argv[2:]
    run = subprocess.run([program], capture_output=True, timeout=30, stdin=subprocess.DEVNULL)
    problems = []
    if not broken:
        expected = "".join(line + "\n" for line in LINES).encode()
        if run.stdout != expected:
            problems.append(f"standard output {run.stdout!r}")
        if run.stderr:
            problems.append(f"standard error {run.stderr!r}")
        if run.returncode != 0:
            problems.append(f"exit status {run.returncode}")
    else:
        expected = "".join(line + "\n" for line in LINES[:4]).encode()
        if run.stdout != expected:
            problems.append(f"standard output {run.stdout!r}, expected the first four lines")
        err = run.stderr.decode(errors="replace")
        if FAILED_CHECK not in err or "test.cpp" not in err:
            problems.append(f"standard error lacks the failed condition and file: {err!r}")
        if run.returncode == 0:
            problems.append("exit status 0 after a failed check")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
