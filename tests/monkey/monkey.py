#!/usr/bin/env python3
"""Monkey runs of the game: random input, then a check that the game still plays.

Each run starts the game headless on an empty data directory, as a fresh install or as a returning
player, and runs the script command `monkey EVENTS SEED` (random taps on whatever takes touches,
anywhere else too, drags, several fingers, cancels, back keys, background and foreground, waits;
never the quit button). Then the liveness check: `reach-stage` must bring the game to a playable
stage by taps, `solve` must solve it, and the single-touch guard must be free afterwards.

A run fails on a crash, a sanitizer report, a hang, a script error or a failed liveness check. Its
scripts are kept in OUT/<player>-<seed>/: run.qps (what ran), replay.qps (the recorded events as
plain commands, which fail the same way) and, when --minimise is given, minimal.qps (as few of those
events as still fail the same way), with the game's output beside them.

  monkey.py --game build/qelpuzzle --assets assets --seeds 1,2 --events 2500 --out out/monkey
  monkey.py --game build-asan/qelpuzzle --assets assets --runs 100 --events 50000 --minimise --out out/monkey

Exit status 0 when every run passed, 1 when one failed, 2 for bad arguments."""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

# What a returning player's store holds: past the tutorial, level 1 under way, two more levels open.
RETURNING = "\n".join(
    ['pref "User Defalut Has Key Values" true',
     'pref "Needs Tutorial to be played to player" false',
     'pref "Can play music for Game" false',
     'pref "Game Hint Stored" 3',
     'pref "Last Played Level ID" 1',
     'pref "Last Played Stage Details for Level ID:1" 31']
    + [f'pref "Level Unlocked Details for Level ID:{level}" true' for level in (1, 2, 3)]
    + [f'pref "Stage Unlocked Details for Level ID:1 of Stage ID:{stage}" true' for stage in range(1, 32)]
    + [f'pref "Stage Completed Details for Level ID:1 of Stage ID:{stage}" true' for stage in range(1, 31)]
    + [f'pref "Stage Unlocked Details for Level ID:{level} of Stage ID:1" true' for level in (2, 3)]) + "\n"
PLAYERS = {"fresh": "", "returning": RETURNING}
LIVENESS = "reach-stage\nsolve\ndump state\n"
AVOID = "avoid=name=quit"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


def run_game(args, script_text):
    """Runs one script; returns (signature or None when it passed, stdout, stderr)."""
    work = tempfile.mkdtemp(prefix="qel-monkey-")
    try:
        script = os.path.join(work, "run.qps")
        with open(script, "w", encoding="utf-8") as out:
            out.write(script_text)
        command = [args.game, "--headless", "--script", script, "--data-dir", os.path.join(work, "data"),
                   "--assets", args.assets]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        try:
            done = subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=args.timeout,
                                  env=env)
        except subprocess.TimeoutExpired as expired:
            return "hang", expired.stdout or "", expired.stderr or ""
        return classify(done.returncode, done.stdout, done.stderr), done.stdout, done.stderr
    finally:
        shutil.rmtree(work, ignore_errors=True)


def classify(status, stdout, stderr):
    """None for a passing run, else what went wrong, the same for a run and its replays."""
    if any(mark in stderr for mark in SANITIZER_MARKS):
        return "sanitizer report"
    if status < 0:
        return f"killed by signal {-status}"
    if status != 0:
        # "FILE:LINE: problem: line" without the place, which a shorter replay moves.
        problem = re.search(r"^[^\n:]+:\d+: (.*)$", stderr, re.MULTILINE)
        return f"exit {status}: " + (problem.group(1) if problem else "no message")
    states = [line[len("dump state "):] for line in stdout.splitlines() if line.startswith("dump state ")]
    if not any(line.startswith("solve ") for line in stdout.splitlines()) or not states:
        return "no stage was solved"
    if json.loads(states[-1]).get("singleTouch"):
        return "the single-touch guard is stuck after solving"
    return None


def monkey_script(player, seed, events, record):
    return f"{PLAYERS[player]}shuffle-seed {seed}\nmonkey {events} {seed} {AVOID} record={record}\n{LIVENESS}"


def replay_script(player, seed, lines):
    return f"{PLAYERS[player]}shuffle-seed {seed}\n" + "".join(lines) + LIVENESS


def minimise(args, player, seed, lines, signature):
    """Delta debugging over the recorded lines: as few as still fail with `signature`."""
    deadline = time.monotonic() + args.minimise_seconds
    chunks = 2
    while len(lines) >= 2 and time.monotonic() < deadline:
        size = max(1, len(lines) // chunks)
        reduced = False
        for start in range(0, len(lines), size):
            candidate = lines[:start] + lines[start + size:]
            if run_game(args, replay_script(player, seed, candidate))[0] == signature:
                lines = candidate
                chunks = max(chunks - 1, 2)
                reduced = True
                break
            if time.monotonic() >= deadline:
                break
        if not reduced:
            if size == 1:
                break
            chunks = min(chunks * 2, len(lines))
    return lines


def keep_failure(args, player, seed, signature, stdout, stderr, record_text):
    folder = os.path.join(args.out, f"{player}-{seed}")
    os.makedirs(folder, exist_ok=True)
    lines = record_text.splitlines(keepends=True)
    with open(os.path.join(folder, "run.qps"), "w", encoding="utf-8") as out:
        out.write(monkey_script(player, seed, args.events, "events.qps"))
    with open(os.path.join(folder, "output.txt"), "w", encoding="utf-8") as out:
        out.write(f"{signature}\n\n--- stdout\n{stdout}\n--- stderr\n{stderr}")
    replay = replay_script(player, seed, lines)
    with open(os.path.join(folder, "replay.qps"), "w", encoding="utf-8") as out:
        out.write(replay)
    replayed = run_game(args, replay)[0]
    note = "replays the same way" if replayed == signature else f"replays differently: {replayed}"
    if args.minimise and replayed == signature:
        minimal = minimise(args, player, seed, lines, signature)
        with open(os.path.join(folder, "minimal.qps"), "w", encoding="utf-8") as out:
            out.write(f"# {signature}\n" + replay_script(player, seed, minimal))
        note += f"; minimal.qps keeps {len(minimal)} of {len(lines)} lines"
    return folder, note


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the qelpuzzle executable")
    parser.add_argument("--assets", required=True, help="the asset root")
    parser.add_argument("--players", default="fresh,returning", help="fresh, returning or both (comma)")
    parser.add_argument("--seeds", help="fixed seeds, comma separated")
    parser.add_argument("--runs", type=int, default=1, help="runs a player with random seeds, without --seeds")
    parser.add_argument("--events", type=int, default=2500, help="monkey events a run")
    # A 50,000-event run takes about a minute under the sanitizers; on a machine shared with other
    # work it took over five, which a tighter limit reported as a hang (its replay then passed).
    parser.add_argument("--timeout", type=float, default=900.0, help="seconds before a run counts as hung")
    parser.add_argument("--out", default="out/monkey", help="where failing runs are kept")
    parser.add_argument("--minimise", action="store_true", help="also write the minimal failing script")
    parser.add_argument("--minimise-seconds", type=float, default=900.0, help="time for minimising one failure")
    args = parser.parse_args()
    players = args.players.split(",")
    if any(player not in PLAYERS for player in players) or args.events < 0:
        parser.error("players are fresh and returning; events count from 0")
    seeds = [int(seed) for seed in args.seeds.split(",")] if args.seeds else \
        [random.SystemRandom().randrange(1, 2**31) for _ in range(args.runs)]

    failures = 0
    started = time.monotonic()
    for player in players:
        for seed in seeds:
            with tempfile.TemporaryDirectory(prefix="qel-monkey-record-") as folder:
                record = os.path.join(folder, "events.qps")
                signature, stdout, stderr = run_game(args, monkey_script(player, seed, args.events, record))
                record_text = open(record, encoding="utf-8").read() if os.path.exists(record) else ""
            if signature is None:
                print(f"ok   {player} seed {seed}: " + " ".join(
                    line for line in stdout.splitlines() if line.startswith(("monkey ", "reach-stage ", "solve "))))
                continue
            failures += 1
            kept, note = keep_failure(args, player, seed, signature, stdout, stderr, record_text)
            print(f"FAIL {player} seed {seed}: {signature} ({note}; kept in {kept})")
            sys.stdout.flush()
    runs = len(players) * len(seeds)
    print(f"{runs - failures} of {runs} runs passed, {runs * args.events} events, {time.monotonic() - started:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
