"""The command lines of both programs: options, operands and their errors, each checked for exit
status, standard output and standard error.

usage: arguments_test.py RECTANGLES RECTANGLES_CHECK VERSION"""
import os
import subprocess
import sys
import tempfile

FAREWELL = b"\n******* Thanks! *******\n\n\n"


def main():
    rectangles, check = (os.path.abspath(p) for p in sys.argv[1:3])
    version = sys.argv[3].encode()
    with tempfile.TemporaryDirectory() as scratch:
        os.chdir(scratch)
        with open("setup.txt", "wb") as f:
            f.write(b"create 10,10+5,3\ncrea")  # a word cut at the end of the file
        with open("moves.txt", "wb") as f:
            f.write(b"te 10,8+5,2 merge 10,1+10,4\ndone\n")
        joined = subprocess.run([rectangles], input=open("setup.txt", "rb").read() +
                                open("moves.txt", "rb").read(), capture_output=True).stdout
        if b"Success: Rectangles merged successfully." not in joined:
            sys.exit("the joined script did not run as meant")
        unknown = (b"rectangles: unrecognized option '--bogus'\n"
                   b"Try 'rectangles --help' for more information.\n")
        # program, arguments, standard input, exit status, standard output (bytes, or a
        # beginning ending in "..."), standard error
        cases = [
            (rectangles, ["--help"], b"", 0, b"Usage: rectangles [OPTION]... [FILE]...\n...", b""),
            (rectangles, ["--version"], b"", 0, b"rectangles " + version + b"\n...", b""),
            (rectangles, ["--bogus"], b"done", 2, b"", unknown),
            (rectangles, ["setup.txt", "--bogus"], b"done", 2, b"", unknown),
            (rectangles, ["-x"], b"", 2, b"", b"rectangles: invalid option -- 'x'\n"
                                              b"Try 'rectangles --help' for more information.\n"),
            (rectangles, ["--", "--help"], b"done", 2, b"",
             b"rectangles: --help: No such file or directory\n"),
            (rectangles, ["missing.txt", "setup.txt"], b"done", 2, b"",
             b"rectangles: missing.txt: No such file or directory\n"),
            (rectangles, ["setup.txt", "moves.txt"], b"", 0, joined, b""),
            (rectangles, ["setup.txt", "-"], open("moves.txt", "rb").read(), 0, joined, b""),
            (rectangles, ["-"], b"done", 0, None, b""),
            (rectangles, ["setup.txt", scratch], b"", 1, b"...",
             f"rectangles: cannot read {scratch}: Is a directory\n".encode()),
            (check, ["--help"], b"", 0, b"Usage: rectangles_check [OPTION]\n...", b""),
            (check, ["--version"], b"", 0, b"rectangles_check " + version + b"\n...", b""),
            (check, ["extra"], b"", 2, b"", b"rectangles_check: extra operand 'extra'\n"
                                            b"Try 'rectangles_check --help' for more information.\n"),
        ]
        plain = subprocess.run([rectangles], input=b"done", capture_output=True).stdout
        failures = 0
        for program, args, given, status, out, err in cases:
            run = subprocess.run([program, *args], input=given, capture_output=True, timeout=10)
            want_out = plain if out is None else out
            if want_out.endswith(b"..."):
                out_ok = run.stdout.startswith(want_out[:-3])
            else:
                out_ok = run.stdout == want_out
            ok = run.returncode == status and out_ok and run.stderr == err
            name = f"{os.path.basename(program)} {' '.join(args)}"
            print(f"{'ok' if ok else 'FAIL'}: {name}")
            if not ok:
                print(f"    status {run.returncode}, stdout {run.stdout[:120]!r}, "
                      f"stderr {run.stderr!r}")
            failures += not ok
        sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
