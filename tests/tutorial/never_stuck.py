#!/usr/bin/env python3
"""A first-time player who leaves the tutorial anywhere can always finish it, and it costs no hints.

Each case starts the game headless with the tutorial pending and HINTS hints, follows the tutorial by
taps and drags to one of its moments (every message, the stretch the player finishes alone, the
stage-complete message), interrupts it there one way, and then lets `reach-stage` play on as a player
would: it must get past the tutorial to a playable stage, which `solve` solves. Afterwards the
tutorial is stored as played and the hint count is the one the player arrived with.

Interruptions: restart (the game quits there and starts again on the same store); language (side
menu, Select Language, svenska, close: where the side menu cannot be opened, the tap on its button
is all that happens); background (away and back); back (the back key twice, quickly).

  never_stuck.py --game build/qelpuzzle --assets assets [--interruptions restart,language] [--hints 0,1,2]

Exit status 0 when every case finished, 1 when one did not."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

# The default 540x960 frame, whose world points tests/e2e/tutorial.qps explains (its drags are the
# ones here). Each moment is reached from the one before by these lines.
MOMENTS = [
    ("message 1 (main menu)", ["wait 5.3"]),
    ("message 2 (level menu)", ["tap-node text=PLAY", "wait 1.3"]),
    ("message 3 (stage menu)", ["tap-node text=1", "wait 1.3"]),
    ("message 4 (the board)", ["tap-node text=1", "wait 1.5"]),
    ("message 5 (the pieces)", ["tap-node text=OK", "wait 0.1"]),
    ("message 6 (first hint)", ["tap-node text=OK", "wait 0.1"]),
    ("message 7 (first hinted piece)", ["tap-node image=Gameplay/HINT.png", "wait 0.1"]),
    ("message 8 (second hint)", ["drag 187 553 294 661.76", "wait 0.1"]),
    ("message 9 (second hinted piece)", ["tap-node image=Gameplay/HINT.png", "wait 0.1"]),
    ("message 10 (go on alone)", ["drag 202 251 320 765.76", "wait 0.1"]),
    ("the last piece, alone", ["tap-node text=OK", "wait 0.1"]),
    ("message 11 (stage complete)", ["drag 458 553 372 661.76", "wait 2"]),
]
SIDE_MENU_BUTTON = {0: "MainMenu/Setting.png"}  # by moment index; LevelMenu/Menu.png elsewhere
LANGUAGE = ['tap-node "text=Select Language"', "wait 1.2", "tap-node text=svenska",
            "tap-node image=Language/lang_close.png", "wait 1.3"]
INTERRUPTIONS = {
    "restart": [],
    "language": None,  # worked out per moment: the side menu may be out of reach
    "background": ["background", "wait 1", "foreground", "wait 1"],
    "back": ["key back", "frames 3", "key back", "wait 1"],
}
FINISH = ["reach-stage", "solve", "dump state", "dump prefs"]


def arrival(hints):
    return [f'pref "{key}" {value}' for key, value in (
        ("User Defalut Has Key Values", "true"), ("Needs Tutorial to be played to player", "true"),
        ("Can play music for Game", "true"), ("Game Hint Stored", hints),
        ("Level Unlocked Details for Level ID:1", "true"),
        ("Stage Unlocked Details for Level ID:1 of Stage ID:1", "true"))] + ["shuffle-seed 7"]


def run(args, data, lines):
    with tempfile.NamedTemporaryFile("w", suffix=".qps", delete=False) as script:
        script.write("\n".join(lines) + "\n")
    try:
        done = subprocess.run([args.game, "--headless", "--script", script.name, "--data-dir", data,
                               "--assets", args.assets], capture_output=True, text=True, errors="replace",
                              timeout=args.timeout, env=dict(os.environ, SDL_AUDIODRIVER="dummy",
                                                             SDL_VIDEODRIVER="dummy"))
    finally:
        os.unlink(script.name)
    return done.returncode, done.stdout, done.stderr


def dumped(stdout, what):
    lines = [line[len(what) + 6:] for line in stdout.splitlines() if line.startswith(f"dump {what} ")]
    return json.loads(lines[-1]) if lines else None


def case(args, hints, moment, interruption):
    """None when the tutorial was finished as it should be, else what went wrong."""
    with tempfile.TemporaryDirectory(prefix="qel-never-stuck-") as data:
        there = arrival(hints) + [line for _, lines in MOMENTS[:moment + 1] for line in lines]
        if interruption == "restart":
            status, _, stderr = run(args, data, there)
            if status != 0:
                return f"on the way there: exit {status}: {stderr.strip()[-300:]}"
            first, finish = [], FINISH
        elif interruption == "language":
            button = SIDE_MENU_BUTTON.get(moment, "LevelMenu/Menu.png")
            opening = [f"tap-node image={button}", "wait 0.6"]
            status, stdout, stderr = run(args, data, there + opening + ["dump state"])
            state = dumped(stdout, "state")
            if status != 0 or state is None:
                return f"opening the side menu: exit {status}: {stderr.strip()[-300:]}"
            first, finish = there + opening + (LANGUAGE if state["slideMenuOpen"] else []), FINISH
        else:
            first, finish = there + INTERRUPTIONS[interruption], FINISH
        status, stdout, stderr = run(args, data, first + finish)
        if status != 0:
            return f"exit {status}: {stderr.strip()[-300:]}"
        state, prefs = dumped(stdout, "state"), dumped(stdout, "prefs")
        if not any(line.startswith("solve ") for line in stdout.splitlines()) or state is None:
            return "no stage was solved"
        if state["tutorial"] or prefs.get("Needs Tutorial to be played to player") is not False:
            return "the tutorial is still pending"
        if state["hints"] != hints:
            return f"{hints} hints on arrival, {state['hints']} after the tutorial"
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--interruptions", default=",".join(INTERRUPTIONS))
    parser.add_argument("--hints", default="0,1,2")
    parser.add_argument("--timeout", type=float, default=120.0)
    args = parser.parse_args()
    failures = 0
    for interruption in args.interruptions.split(","):
        if interruption not in INTERRUPTIONS:
            parser.error(f"interruptions are {', '.join(INTERRUPTIONS)}")
        for hints in (int(count) for count in args.hints.split(",")):
            for moment, (name, _) in enumerate(MOMENTS):
                problem = case(args, hints, moment, interruption)
                if problem:
                    failures += 1
                    print(f"FAIL {interruption} at {name} with {hints} hints: {problem}")
    print("every case finished the tutorial" if failures == 0 else f"{failures} cases failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
