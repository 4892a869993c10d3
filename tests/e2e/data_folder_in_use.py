#!/usr/bin/env python3
"""A data folder in use elsewhere: a second copy of the game, or another program holding the store.

Usage: data_folder_in_use.py QELPUZZLE DATA_DIR ASSETS

The game must refuse to start on it (exit status 3, one line saying why) and leave the store exactly
as it was, rather than run as a fresh install over the player's progress; once the holder is gone,
a killed copy included, the game starts on the same progress."""
import fcntl
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

DATA_IN_USE = 3


def run(qelpuzzle, data_dir, assets, script_text, **kwargs):
    with tempfile.NamedTemporaryFile("w", suffix=".qps", delete=False) as script:
        script.write(script_text)
    try:
        return subprocess.run([qelpuzzle, "--headless", "--script", script.name, "--data-dir", data_dir,
                               "--assets", assets], capture_output=True, text=True, timeout=120, **kwargs)
    finally:
        os.unlink(script.name)


def check(condition, message, result=None):
    if not condition:
        details = f"\nexit {result.returncode}\nstderr:\n{result.stderr}\nstdout:\n{result.stdout}" if result else ""
        sys.exit(f"FAILED: {message}{details}")


def holds_lock(path, seconds=30):
    """Whether another process takes the lock on `path` within `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        with open(path, "a") as lock:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                return True
        time.sleep(0.05)
    return False


def main():
    qelpuzzle, data_dir, assets = sys.argv[1:4]
    shutil.rmtree(data_dir, ignore_errors=True)
    store = os.path.join(data_dir, "preferences.sqlite")
    returning = 'pref "User Defalut Has Key Values" true\npref "Game Hint Stored" 9\n' \
                'pref "Stage Completed Details for Level ID:1 of Stage ID:1" true\nwait 1\n'
    first = run(qelpuzzle, data_dir, assets, returning)
    check(first.returncode == 0, "the first run works", first)
    with open(store, "rb") as file:
        saved = file.read()

    # A copy already running holds the folder's lock.
    with open(os.path.join(data_dir, "qelpuzzle.lock"), "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        second = run(qelpuzzle, data_dir, assets, "wait 1\ndump state\n")
    check(second.returncode == DATA_IN_USE, "a second copy does not start", second)
    check(second.stderr.count("already running") == 1 and "dump state" not in second.stdout,
          "a second copy says once that the game is already running", second)

    # Another program keeps the store locked for longer than the game waits for it.
    holder = sqlite3.connect(store, isolation_level=None)
    holder.execute("PRAGMA locking_mode=EXCLUSIVE")
    holder.execute("BEGIN EXCLUSIVE")
    holder.execute("COMMIT")
    locked = run(qelpuzzle, data_dir, assets, "wait 1\ndump state\n")
    holder.close()
    check(locked.returncode == DATA_IN_USE, "a locked store stops the launch", locked)
    check(locked.stderr.count("is locked by another program") == 1 and "dump state" not in locked.stdout,
          "a locked store is reported once", locked)
    with open(store, "rb") as file:
        check(file.read() == saved, "the locked store is left as it was")

    # A copy killed while it runs leaves no lock behind.
    killed = subprocess.Popen([qelpuzzle, "--headless", "--script", "/dev/stdin", "--data-dir", data_dir,
                               "--assets", assets], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    check(holds_lock(os.path.join(data_dir, "qelpuzzle.lock")), "a running copy holds the folder's lock")
    killed.kill()
    killed.wait()
    after = run(qelpuzzle, data_dir, assets, "wait 5\ndump state\n")
    check(after.returncode == 0, "the game starts once the holders are gone", after)
    check('"hints":9' in after.stdout and '"tutorial":false' in after.stdout,
          "and it starts on the player's progress", after)
    print("data folder in use: refused twice, then started on the saved progress")


if __name__ == "__main__":
    main()
