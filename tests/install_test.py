"""Installs the build into a scratch prefix and checks the layout: both programs, both manual
pages, and that the installed rectangles runs."""
import os
import subprocess
import sys
import tempfile


def main():
    cmake, build = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        problems = []
        for path in ["bin/rectangles", "bin/rectangles_check", "share/man/man1/rectangles.1.gz",
                     "share/man/man1/rectangles_check.1.gz", "share/doc/rectangles/copyright"]:
            if not os.path.isfile(os.path.join(prefix, path)):
                problems.append(f"{path} not installed")
        run = subprocess.run([os.path.join(prefix, "bin/rectangles")], input=b"done",
                             capture_output=True, timeout=10)
        if run.returncode != 0 or not run.stdout.endswith(b"******* Thanks! *******\n\n\n"):
            problems.append(f"installed rectangles did not run: {run.returncode} {run.stdout!r}")
        for p in problems:
            print(p)
        sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
