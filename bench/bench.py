"""Times rectangles on the two benchmark workloads side by side with cat and the reference.

For each workload (full, mixed) it writes the script, runs rectangles once to keep its output,
then interleaves timed runs of rectangles on the script and of cat copying that output, both to
/dev/null and both through a pipe to a second cat, and reports the medians and their ratios, the output's size and rectangles' throughput,
rectangles' peak memory, and the time of one run of the obviously correct reference on the same
script, whose output must be the same byte for byte. Then it runs the microbenchmarks of single
commands on a full table. It reports figures; it never fails on time.

usage: bench.py BUILD_DIR [--scale N] [--runs N] [--no-reference]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def timed(command, stdin_path):
    with open(stdin_path, "rb") as given:
        start = time.perf_counter()
        subprocess.run(command, stdin=given, stdout=subprocess.DEVNULL, check=True)
        return time.perf_counter() - start


def timed_pipe(command, stdin_path):
    """Time of `command` writing through a pipe to cat, which writes to /dev/null."""
    with open(stdin_path, "rb") as given:
        start = time.perf_counter()
        producer = subprocess.Popen(command, stdin=given, stdout=subprocess.PIPE)
        subprocess.run(["cat"], stdin=producer.stdout, stdout=subprocess.DEVNULL, check=True)
        producer.stdout.close()
        producer.wait()
        return time.perf_counter() - start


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
    args = parser.parse_args()
    program = os.path.join(args.build, "rectangles")
    reference = os.path.join(args.build, "tests", "rectangles_reference")
    workload = os.path.join(args.build, "bench", "rectangles_workload")
    with tempfile.TemporaryDirectory() as scratch:
        for name in ["full", "mixed"]:
            script = os.path.join(scratch, name + ".txt")
            output = os.path.join(scratch, name + ".out")
            with open(script, "wb") as f:
                subprocess.run([workload, name, str(args.scale)], stdout=f, check=True)
            with open(script, "rb") as given, open(output, "wb") as f:
                subprocess.run([program], stdin=given, stdout=f, check=True)
            size = os.path.getsize(output)
            ours, cats, ours_piped, cats_piped = [], [], [], []
            for _ in range(args.runs):
                ours.append(timed([program], script))
                cats.append(timed(["cat", output], os.devnull))
                ours_piped.append(timed_pipe([program], script))
                cats_piped.append(timed_pipe(["cat", output], os.devnull))
            mine = statistics.median(ours)
            cat = statistics.median(cats)
            mine_piped = statistics.median(ours_piped)
            cat_piped = statistics.median(cats_piped)
            commands = sum(1 for _ in open(script, "rb"))
            print(f"{name}: {commands} commands, output {size / 1e6:.1f} MB")
            print(f"  rectangles {mine * 1e3:8.2f} ms   cat {cat * 1e3:8.2f} ms   "
                  f"ratio {mine / cat:.2f}   (medians of {args.runs} interleaved runs)")
            print(f"  through a pipe to cat: rectangles {mine_piped * 1e3:.2f} ms   "
                  f"cat {cat_piped * 1e3:.2f} ms   ratio {mine_piped / cat_piped:.2f}")
            print(f"  throughput {size / mine / 1e9:.2f} GB/s   "
                  f"peak memory {peak_kib([program], script)} KiB")
            if not args.no_reference and os.path.exists(reference):
                ref_output = os.path.join(scratch, name + ".ref")
                with open(script, "rb") as given, open(ref_output, "wb") as f:
                    start = time.perf_counter()
                    subprocess.run([reference], stdin=given, stdout=f, check=True)
                    slow = time.perf_counter() - start
                with open(output, "rb") as a, open(ref_output, "rb") as b:
                    same = a.read() == b.read()
                print(f"  reference  {slow * 1e3:8.0f} ms   {slow / mine:.0f} times slower   "
                      f"output {'identical' if same else 'DIFFERS'}")
                if not same:
                    sys.exit(f"{name}: the output differs from the reference's")
            sys.stdout.flush()
    micro = os.path.join(args.build, "bench", "rectangles_micro")
    min_time = "0.5" if args.scale == 1 else "0.05"
    subprocess.run([micro, f"--benchmark_min_time={min_time}"], check=True)


if __name__ == "__main__":
    main()
