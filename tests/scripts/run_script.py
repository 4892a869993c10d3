#!/usr/bin/env python3
"""Runs one headless game script and checks its output against the expected lines.

Usage: run_script.py QELPUZZLE SCRIPT EXPECT DATA_DIR ASSETS

EXPECT holds one regular expression a line ('#' lines and blank lines aside). Each must match
(re.search) an output line after the line the previous one matched, so the file reads as the
order of events. The game starts with an empty data directory."""
import re
import shutil
import subprocess
import sys


def unmatched(output, expect):
    """What is wrong with the output lines against the EXPECT file; None when every pattern matched."""
    with open(expect, encoding="utf-8") as lines:
        patterns = [line.rstrip("\n") for line in lines if line.strip() and not line.startswith("#")]
    position = 0
    for pattern in patterns:
        regex = re.compile(pattern)
        while position < len(output) and not regex.search(output[position]):
            position += 1
        if position == len(output):
            return f"no output line (in order) matches:\n  {pattern}\noutput:\n  " + "\n  ".join(output)
        position += 1
    return None


def main():
    qelpuzzle, script, expect, data_dir, assets = sys.argv[1:6]
    shutil.rmtree(data_dir, ignore_errors=True)
    run = subprocess.run([qelpuzzle, "--headless", "--script", script, "--data-dir", data_dir, "--assets", assets],
                         capture_output=True, text=True, timeout=120)
    output = run.stdout.splitlines()
    if run.returncode != 0:
        print(f"qelpuzzle exited with {run.returncode}\n{run.stderr}\n" + "\n".join(output))
        return 1
    problem = unmatched(output, expect)
    if problem:
        print(problem)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
