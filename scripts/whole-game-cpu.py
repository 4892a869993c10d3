#!/usr/bin/env python3
"""Plays the whole game headless in one run (every stage by `solve`, each next stage by NEXT) and
prints the CPU it took, against the same run on a copy of the assets whose stage-complete frames are
empty (1 x 1 pixel): the difference is what the stage-complete art costs.

Usage: scripts/whole-game-cpu.py [--game build-rel/qelpuzzle] [--assets assets] [--frame 1080x2340]
                                 [--repetitions 3] [--rounds 1]

--rounds N plays the whole game N times in the one process and prints the process's resident memory
at the lowest of the first round and at the end of every round (read at every level's end, when the
level menu is back): a long run should not grow. Each repetition runs both variants one after the
other; the medians are printed. The CPU is user + system time of
the game process, all its threads (the image loader's among them)."""
import argparse
import os
import re
import resource
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import zlib

# Stages a level: levels 1, 2 and 12 have 50, the others 100.
STAGE_COUNTS = [50, 50] + [100] * 9 + [50]
FRAME_FOLDER = os.path.join("Animation", "StageComplete")
FRAME_KEY = "Animation/StageComplete/"


def whole_game_script(rounds):
    """Each level ends with a texture dump, the line at which the resident memory is read."""
    lines = ['pref "User Defalut Has Key Values" true', 'pref "Needs Tutorial to be played to player" false',
             'pref "Game Hint Stored" 5', "wait 5"]
    for round_number in range(1, rounds + 1):
        for level, count in enumerate(STAGE_COUNTS, start=1):
            lines.append(f"play {level} 1")
            lines += ["solve", "tap-node text=NEXT"] * count
            # After a level's last stage NEXT leads to the level menu.
            lines += ["wait 2", "dump textures"]
    lines.append("quit")
    return "\n".join(lines) + "\n"


def one_pixel_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\0\0\0\0\0"))
            + chunk(b"IEND", b""))


def assets_without_stage_complete_art(assets, folder):
    """A copy of the asset root (by links) whose stage-complete frames are 1 x 1 and unindexed."""
    pixel = one_pixel_png()
    for entry in os.listdir(assets):
        source = os.path.join(assets, entry)
        if entry not in ("HD", "SD"):
            os.symlink(source, os.path.join(folder, entry))
            continue
        density = os.path.join(folder, entry)
        os.makedirs(density)
        for part in os.listdir(source):
            if part not in ("Animation", "ImageIndex.plist"):
                os.symlink(os.path.join(source, part), os.path.join(density, part))
        animation = os.path.join(source, "Animation")
        os.makedirs(os.path.join(density, "Animation"))
        for kind in os.listdir(animation):
            if kind != "StageComplete":
                os.symlink(os.path.join(animation, kind), os.path.join(density, "Animation", kind))
        frames = os.path.join(density, FRAME_FOLDER)
        os.makedirs(frames)
        for name in os.listdir(os.path.join(source, FRAME_FOLDER)):
            with open(os.path.join(frames, name), "wb") as out:
                out.write(pixel)
        with open(os.path.join(source, "ImageIndex.plist"), encoding="utf-8") as index:
            text = index.read()
        # Each entry is a <key> followed by its <dict>; the frames' entries go.
        text = re.sub(r"\s*<key>" + re.escape(FRAME_KEY) + r"[^<]*</key>\s*<dict>.*?</dict>", "", text,
                      flags=re.S)
        with open(os.path.join(density, "ImageIndex.plist"), "w", encoding="utf-8") as index:
            index.write(text)


def resident_bytes(pid):
    with open(f"/proc/{pid}/statm", encoding="ascii") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def play(game, assets, frame, script):
    """CPU seconds, stages solved, and the resident bytes read at each level's end."""
    data = tempfile.mkdtemp(prefix="qel-whole-game-")
    try:
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        with subprocess.Popen([game, "--frame", frame, "--headless", "--script", script, "--data-dir", data,
                               "--assets", assets], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              env=dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")) as run:
            solved, resident, tail = 0, [], []
            for line in run.stdout:
                solved += line.startswith("solve ")
                if line.startswith("dump textures "):
                    resident.append(resident_bytes(run.pid))
                tail = (tail + [line])[-5:]
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if run.returncode != 0:
        sys.exit(f"whole-game-cpu: the game exited with {run.returncode}\n{''.join(tail)}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, solved, resident


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build-rel/qelpuzzle")
    parser.add_argument("--assets", default="assets")
    parser.add_argument("--frame", default="1080x2340")
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--rounds", type=int, default=1)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="qel-whole-game-cpu-")
    try:
        script = os.path.join(work, "whole_game.qps")
        with open(script, "w", encoding="utf-8") as out:
            out.write(whole_game_script(args.rounds))
        empty = os.path.join(work, "assets")
        os.makedirs(empty)
        assets_without_stage_complete_art(os.path.abspath(args.assets), empty)
        shipped, without = [], []
        for repetition in range(args.repetitions):
            cpu, solved, resident = play(args.game, args.assets, args.frame, script)
            shipped.append(cpu)
            print(f"run {repetition + 1}: {solved} stages, {cpu:.2f} s CPU with the shipped art")
            if args.rounds > 1:
                levels = len(STAGE_COUNTS)
                low = min(resident[:levels])
                ends = ", ".join(f"{(resident[r * levels - 1] - low) / 1024:+.0f} KiB"
                                 for r in range(1, args.rounds + 1))
                print(f"  resident memory: first round's low {low / 2**20:.1f} MiB; each round's end against it: {ends}")
            cpu, solved, _ = play(args.game, empty, args.frame, script)
            without.append(cpu)
            print(f"run {repetition + 1}: {solved} stages, {cpu:.2f} s CPU with empty stage-complete frames")
        median, floor = statistics.median(shipped), statistics.median(without)
        print(f"whole game on {args.frame}: {median:.2f} s CPU (median of {args.repetitions}); "
              f"with empty stage-complete frames {floor:.2f} s; ratio {median / floor:.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
