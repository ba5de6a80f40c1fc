"""The prompt must reach a pipe before the program waits for input, and after every command."""
import os
import select
import subprocess
import sys

PROMPT = (b"\nType a command (create x,y+l,h | moveleft x,y+p | moveright x,y+p | "
          b"merge x1,y1+x2,y2 | done): ")
FAREWELL = b"\n******* Thanks! *******\n\n\n"


def read_until(fd, ending, seconds=3.0):
    """Reads from `fd` until the bytes read end with `ending`; fails after `seconds` of silence."""
    got = b""
    while not got.endswith(ending):
        ready, _, _ = select.select([fd], [], [], seconds)
        if not ready:
            sys.exit(f"no {ending[-30:]!r} within {seconds} s; got {got[-200:]!r}")
        chunk = os.read(fd, 65536)
        if not chunk:
            sys.exit(f"output ended early; got {got[-200:]!r}")
        got += chunk
    return got


def main():
    proc = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    out = proc.stdout.fileno()
    first = read_until(out, PROMPT)
    if first != PROMPT:
        sys.exit(f"expected only the prompt first, got {first!r}")
    # A command split across writes: the program must wait for the rest without printing.
    proc.stdin.write(b"create 10,10+")
    proc.stdin.flush()
    ready, _, _ = select.select([out], [], [], 0.3)
    if ready:
        sys.exit(f"printed before the command was complete: {os.read(out, 4096)!r}")
    proc.stdin.write(b"5,3\n")
    proc.stdin.flush()
    answer = read_until(out, PROMPT)
    if not answer.startswith(b"Success: Rectangle created successfully.\n25 |"):
        sys.exit(f"unexpected answer {answer[:100]!r}")
    proc.stdin.write(b"done\n")
    proc.stdin.flush()
    rest = read_until(out, FAREWELL)
    if rest != FAREWELL:
        sys.exit(f"expected the farewell text, got {rest!r}")
    proc.stdin.close()
    if proc.wait(timeout=5) != 0:
        sys.exit(f"exit status {proc.returncode}")
    print("prompt arrived before every wait")


if __name__ == "__main__":
    main()
