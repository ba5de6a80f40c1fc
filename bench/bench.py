"""Times rectangles on the two benchmark workloads side by side with cat.

For each workload (full, mixed) it writes the script, runs rectangles once to keep its output,
then interleaves timed runs of rectangles on the script and of cat copying that output to three
destinations: a file in memory (tmpfs), a pipe to a second cat, and /dev/null. It reports the
medians and the ratio to cat for each, the output's size, rectangles' peak memory, and the time
of one run of the obviously correct reference on the same script, whose output must be the same
byte for byte. Then it runs the microbenchmarks of single commands on a full table. It reports
figures; it never fails on time.

With --versus PROGRAM (repeatable), another build of rectangles is timed in the same
interleaving, and its ratio to this build is reported: the way to show what a change pays.

usage: bench.py BUILD_DIR [--scale N] [--runs N] [--no-reference] [--versus PROGRAM]...
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def to_file(command, stdin_path, path):
    with open(stdin_path, "rb") as given, open(path, "wb") as out:
        start = time.perf_counter()
        subprocess.run(command, stdin=given, stdout=out, check=True)
        return time.perf_counter() - start


def to_pipe(command, stdin_path, _):
    """Time of `command` writing through a pipe to cat, which writes to /dev/null."""
    with open(stdin_path, "rb") as given:
        start = time.perf_counter()
        producer = subprocess.Popen(command, stdin=given, stdout=subprocess.PIPE)
        subprocess.run(["cat"], stdin=producer.stdout, stdout=subprocess.DEVNULL, check=True)
        producer.stdout.close()
        producer.wait()
        return time.perf_counter() - start


def to_null(command, stdin_path, _):
    with open(stdin_path, "rb") as given:
        start = time.perf_counter()
        subprocess.run(command, stdin=given, stdout=subprocess.DEVNULL, check=True)
        return time.perf_counter() - start


DESTINATIONS = [("to a file in memory", to_file), ("through a pipe to cat", to_pipe),
                ("to /dev/null", to_null)]


def peak_kib(command, stdin_path):
    with open(stdin_path, "rb") as given, tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, stdin=given,
                       stdout=subprocess.DEVNULL, check=True)
        return int(report.read().split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--no-reference", action="store_true")
    parser.add_argument("--versus", action="append", default=[], metavar="PROGRAM")
    args = parser.parse_args()
    program = os.path.join(args.build, "rectangles")
    reference = os.path.join(args.build, "rectangles_reference")
    workload = os.path.join(args.build, "bench", "rectangles_workload")
    memory = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory() as scratch, tempfile.TemporaryDirectory(dir=memory) as shm:
        sink = os.path.join(shm, "sink")
        for name in ["full", "mixed"]:
            script = os.path.join(scratch, name + ".txt")
            output = os.path.join(scratch, name + ".out")
            with open(script, "wb") as f:
                subprocess.run([workload, name, str(args.scale)], stdout=f, check=True)
            with open(script, "rb") as given, open(output, "wb") as f:
                subprocess.run([program], stdin=given, stdout=f, check=True)
            size = os.path.getsize(output)
            commands = sum(1 for _ in open(script, "rb"))
            print(f"{name}: {commands} commands, output {size / 1e6:.1f} MB "
                  f"(medians of {args.runs} interleaved runs)")
            others = [[os.path.abspath(p)] for p in args.versus]
            times = {label: ([], [], [[] for _ in others]) for label, _ in DESTINATIONS}
            for _ in range(args.runs):
                for label, run in DESTINATIONS:
                    times[label][0].append(run([program], script, sink))
                    times[label][1].append(run(["cat", output], os.devnull, sink))
                    for other, samples in zip(others, times[label][2]):
                        samples.append(run(other, script, sink))
            for label, _ in DESTINATIONS:
                mine = statistics.median(times[label][0])
                cat = statistics.median(times[label][1])
                print(f"  {label:22} rectangles {mine * 1e3:8.2f} ms   cat {cat * 1e3:8.2f} ms   "
                      f"ratio {mine / cat:.2f}   {size / mine / 1e9:.2f} GB/s")
                for other, samples in zip(args.versus, times[label][2]):
                    theirs = statistics.median(samples)
                    print(f"  {'':22} versus {other}: {theirs * 1e3:.2f} ms, "
                          f"this build takes {mine / theirs:.2f} of its time")
            print(f"  peak memory {peak_kib([program], script)} KiB")
            if not args.no_reference:
                ref_output = os.path.join(scratch, name + ".ref")
                with open(script, "rb") as given, open(ref_output, "wb") as f:
                    start = time.perf_counter()
                    subprocess.run([reference], stdin=given, stdout=f, check=True)
                    slow = time.perf_counter() - start
                with open(output, "rb") as a, open(ref_output, "rb") as b:
                    same = a.read() == b.read()
                mine = statistics.median(times[DESTINATIONS[0][0]][0])
                print(f"  reference  {slow * 1e3:8.0f} ms   {slow / mine:.0f} times slower "
                      f"(to a file)   output {'identical' if same else 'DIFFERS'}")
                if not same:
                    sys.exit(f"{name}: the output differs from the reference's")
            sys.stdout.flush()
    micro = os.path.join(args.build, "bench", "rectangles_micro")
    min_time = "0.5" if args.scale == 1 else "0.05"
    subprocess.run([micro, f"--benchmark_min_time={min_time}"], check=True)


if __name__ == "__main__":
    main()
