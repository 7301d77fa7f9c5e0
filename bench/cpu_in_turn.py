#!/usr/bin/env python3
"""Mean CPU microseconds of two commands run in turn, each process alone.

A shell's `times` counts a child from the shell's fork, before the command
runs; a process started here by posix_spawn costs next to nothing before it
runs, and wait4 gives its own user and system time. Prints "A B".

Usage: cpu_in_turn.py COUNT COMMAND-A... -- COMMAND-B...
"""
import os
import sys


def run(command):
    quiet = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_WRONLY, 0) for fd in (1, 2)]
    pid = os.posix_spawnp(command[0], command, os.environ, file_actions=quiet)
    _, _, usage = os.wait4(pid, 0)
    return (usage.ru_utime + usage.ru_stime) * 1e6


def main():
    count = int(sys.argv[1])
    words = sys.argv[2:]
    split = words.index("--")
    a, b = words[:split], words[split + 1:]
    total_a = total_b = 0.0
    for _ in range(count):
        total_a += run(a)
        total_b += run(b)
    print(f"{total_a / count:.0f} {total_b / count:.0f}")


if __name__ == "__main__":
    main()
