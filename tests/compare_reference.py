"""Runs rectangles and the reference program on the same busy script, both reading and writing
through pipes, and compares their whole output byte for byte. The table is filled until the
merge alerts alone run to tens of kilobytes a command, so large and small writes interleave."""
import random
import subprocess
import sys


def script():
    rng = random.Random(7)
    lines = []
    for row in range(6):
        for column in range(1, 80):
            lines.append(f"create {column},{24 - row}+1,1")
    for _ in range(400):
        kind = rng.randrange(4)
        x, y = rng.randrange(0, 81), rng.randrange(0, 9)
        if kind == 0:
            lines.append(f"create {x},{rng.randrange(1, 25)}+{rng.randrange(1, 4)},{rng.randrange(1, 3)}")
        elif kind == 1:
            lines.append(f"moveleft {x},{y}+{rng.randrange(-3, 4)}")
        elif kind == 2:
            lines.append(f"moveright {x},{y}+{rng.randrange(-3, 4)}")
        else:
            lines.append(f"merge {x},{y}+{x},{y + rng.choice([-1, 1, 2])}")
    return ("\n".join(lines) + "\ndone\n").encode()


def main():
    program, reference = sys.argv[1:3]
    given = script()
    ours = subprocess.run([program], input=given, capture_output=True, timeout=120)
    theirs = subprocess.run([reference], input=given, capture_output=True, timeout=300)
    if ours.returncode != 0 or ours.stderr:
        sys.exit(f"rectangles: status {ours.returncode}, stderr {ours.stderr[:200]!r}")
    if ours.stdout != theirs.stdout:
        at = next((i for i, (a, b) in enumerate(zip(ours.stdout, theirs.stdout)) if a != b),
                  min(len(ours.stdout), len(theirs.stdout)))
        sys.exit(f"outputs differ at byte {at} of {len(theirs.stdout)}: "
                 f"{ours.stdout[at - 40:at + 40]!r} vs {theirs.stdout[at - 40:at + 40]!r}")
    alerts = ours.stdout.count("Alerta".encode())
    print(f"identical: {len(ours.stdout)} bytes, {alerts} alert lines")


if __name__ == "__main__":
    main()
