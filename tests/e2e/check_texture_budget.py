#!/usr/bin/env python3
"""Runs a headless game script on a frame and checks that the texture memory never went over a limit.

Usage: check_texture_budget.py QELPUZZLE SCRIPT FRAME LIMIT_BYTES DATA_DIR ASSETS

The script's last "dump textures" line gives the peak (peakBytes) over the whole run. The game
starts with an empty data directory."""
import json
import shutil
import subprocess
import sys

PREFIX = "dump textures "


def main():
    qelpuzzle, script, frame, limit, data_dir, assets = sys.argv[1:7]
    shutil.rmtree(data_dir, ignore_errors=True)
    run = subprocess.run([qelpuzzle, "--frame", frame, "--headless", "--script", script, "--data-dir", data_dir,
                          "--assets", assets], capture_output=True, text=True, timeout=120)
    dumps = [line[len(PREFIX):] for line in run.stdout.splitlines() if line.startswith(PREFIX)]
    if run.returncode != 0 or not dumps:
        print(f"qelpuzzle exited with {run.returncode} and {len(dumps)} texture dumps\n{run.stderr}\n{run.stdout}")
        return 1
    report = json.loads(dumps[-1])
    peak = report["peakBytes"]
    largest = ", ".join(f"{t['name']} {t['bytes'] / 1e6:.1f}" for t in report["largest"][:5])
    print(f"{frame}: peak {peak / 1e6:.1f} MB of textures (limit {int(limit) / 1e6:.0f} MB); at the end {largest}")
    return 0 if peak <= int(limit) else 1


if __name__ == "__main__":
    sys.exit(main())
