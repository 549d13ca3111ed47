#!/usr/bin/env python3
"""Times several commands in turns and prints the median wall time of each, in seconds.

Usage: turns.py REPS -- COMMAND ARGS... [-- COMMAND ARGS...]...

Each round runs every command once, in the given order, then in the reverse order the next
round, so a change in the machine's load falls on all of them alike. Timing from here rather
than from the shell leaves out the cost of starting a subshell for every run.
"""
import statistics
import subprocess
import sys
import time


def commands(args):
    groups, current = [], None
    for arg in args:
        if arg == "--":
            current = []
            groups.append(current)
        elif current is not None:
            current.append(arg)
    return [g for g in groups if g]


def main():
    reps = int(sys.argv[1])
    cmds = commands(sys.argv[2:])
    times = [[] for _ in cmds]
    for round_ in range(reps):
        order = range(len(cmds)) if round_ % 2 == 0 else reversed(range(len(cmds)))
        for i in order:
            start = time.perf_counter()
            subprocess.run(cmds[i], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times[i].append(time.perf_counter() - start)
    print(" ".join(f"{statistics.median(t):.4f}" for t in times))


if __name__ == "__main__":
    main()
