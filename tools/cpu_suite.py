#!/usr/bin/env python3
"""Runs the 8086 single-step tests of a folder through the emulator's CPU.

usage: tools/cpu_suite.py DIR [--runner PROGRAM] [--jobs N] [--failures]

Every XX.json.gz (and XX.N.json.gz, one ModRM reg) of DIR goes through build/cpu-suite-run,
the driver the tests use; any slice of the suite will do. The flags the suite's metadata calls
undefined are masked (DIR/metadata.json, else the copy in tests/emulator/cpu_suite/v1). Prints
a table by opcode, then the tests the deviation table takes, and last
`N of M documented tests pass`. Exit status: 0 when all documented tests pass, 1 when one
fails, 2 when the folder or the runner is missing.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RUNNER = os.path.join(ROOT, "build", "cpu-suite-run")
METADATA = os.path.join(ROOT, "tests", "emulator", "cpu_suite", "v1", "metadata.json")


def suite_files(folder):
    names = [n for n in os.listdir(folder) if n.endswith(".json.gz")]
    return [os.path.join(folder, n) for n in sorted(names)]


def run_chunk(runner, metadata, files):
    done = subprocess.run([runner, metadata] + files, capture_output=True, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
    rows = []
    for line in done.stdout.splitlines():
        key, status, deviation, documented, passed, others, others_passed, first = line.split("\t", 7)
        rows.append((key, status, int(deviation), int(documented), int(passed), int(others),
                     int(others_passed), first))
    return rows, done.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--runner", default=RUNNER)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--failures", action="store_true", help="show the first failure of each opcode")
    args = parser.parse_args()

    if not os.path.isdir(args.folder):
        sys.exit(f"cpu_suite.py: no folder {args.folder}")
    if not os.access(args.runner, os.X_OK):
        sys.exit(f"cpu_suite.py: no runner {args.runner} (cmake --build build --target cpu-suite-run)")
    metadata = os.path.join(args.folder, "metadata.json")
    if not os.path.isfile(metadata):
        metadata = METADATA
    files = suite_files(args.folder)
    if not files:
        sys.exit(f"cpu_suite.py: no .json.gz files in {args.folder}")

    chunks = [files[i::args.jobs] for i in range(min(args.jobs, len(files)))]
    rows, failed_runs = [], 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=len(chunks)) as pool:
        for chunk_rows, code in pool.map(lambda c: run_chunk(args.runner, metadata, c), chunks):
            rows += chunk_rows
            failed_runs += code != 0
    rows.sort()

    print(f"{'opcode':8} {'status':13} {'documented':>12} {'others':>10}  note")
    for key, status, deviation, documented, passed, others, others_passed, first in rows:
        note = f"{deviation} in the deviation table" if deviation else ""
        if args.failures and first != "-":
            note = (note + " " + first).strip()
        print(f"{key:8} {status:13} {passed:>5} of {documented:<5} {others_passed:>4} of {others:<4} {note}")
    documented = sum(r[3] for r in rows)
    passed = sum(r[4] for r in rows)
    deviations = sum(r[2] for r in rows)
    print(f"{len(rows)} files; {deviations} tests taken by the deviation table")
    print(f"{passed} of {documented} documented tests pass")
    if failed_runs or len(rows) != len(files):
        return 2
    return 0 if passed == documented else 1


if __name__ == "__main__":
    sys.exit(main())
