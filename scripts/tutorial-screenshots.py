#!/usr/bin/env python3
"""Screenshots of every tutorial message, from a fresh install, on chosen frames and languages.

Usage: scripts/tutorial-screenshots.py [--game build/qelpuzzle] [--assets assets] [--out out/tutorial]
                                      [--frames 640x1024,1080x2340,1536x2048] [--langs en,de] [--hints N]

Writes OUT/FRAME-LANG-NN.png for messages 1 to 11 (NN is the message number). Taps go by image or
number, so one walk serves every language. The drags of the hinted pieces and of the last piece
depend on the frame's layout: the game is run once up to each drag, its tree dump read for where
the piece is and where it belongs, and then run again from the start with that drag added. --hints
starts the install with N hints in place of the first launch's (0: the hint messages with none left)."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

TRAY_SCALE = 0.6
# A held piece hangs this many cells above the finger.
DRAG_LIFT_CELLS = 0.8

OK = "tap-node image=Tutorial/Tutorial_Button.png"
HINT = "tap-node image=Gameplay/HINT.png"
SETTLED = "wait 0.4"


def run(game, assets, frame, lang, lines):
    data = tempfile.mkdtemp(prefix="qel-tutorial-")
    try:
        with tempfile.NamedTemporaryFile("w", suffix=".qps", delete=False) as script:
            script.write("\n".join(lines) + "\n")
        result = subprocess.run([game, "--frame", frame, "--lang", lang, "--headless", "--script", script.name,
                                 "--data-dir", data, "--assets", assets], capture_output=True, text=True, timeout=120)
        os.unlink(script.name)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    if result.returncode != 0:
        sys.exit(f"{frame} {lang}: qelpuzzle exited with {result.returncode}\n{result.stderr}{result.stdout}")
    return result.stdout


def last_tree(output):
    trees = [line[len("dump tree "):] for line in output.splitlines() if line.startswith("dump tree ")]
    return json.loads(trees[-1])


def pieces(tree):
    """Each piece in drawing order: its z, its rect and the rects and image of its cells (a piece's
    cells follow it in the dump, each a touchable cell node and its sprite)."""
    found = []
    current = None
    for node in tree:
        if node["class"] == "QelPuzzleOptionLayer":
            current = {"z": node["z"], "rect": node["rect"], "cells": [], "image": None}
            found.append(current)
        elif current is not None and node["class"] == "Sprite" and "image" in node:
            current["image"] = node["image"]
            current["cells"].append(node["rect"])
        elif node["class"] != "QelPuzzleOptinalGridCell":
            current = None
    return [piece for piece in found if piece["cells"]]


def drag_to(piece, lower_left, cell):
    """The drag that picks the piece up by its first cell and lays it with its lower left corner
    on `lower_left`."""
    first = piece["cells"][0]
    start = (first[0] + first[2] / 2, first[1] + first[3] / 2)
    width = piece["rect"][2] / TRAY_SCALE
    finger = (lower_left[0] + width / 2, lower_left[1] - DRAG_LIFT_CELLS * cell)
    return f"drag {start[0]:.2f} {start[1]:.2f} {finger[0]:.2f} {finger[1]:.2f}"


def hinted_drag(tree):
    """Drags the piece the tutorial offers (lifted to z 301) onto its blinking cells."""
    offered = [p for p in pieces(tree) if p["z"] == 301]
    if not offered:
        sys.exit("no piece is offered")
    piece = offered[0]
    hints = [n["rect"] for n in tree if n["class"] == "Sprite" and n.get("image") == piece["image"]
             and n["rect"] not in piece["cells"] and n["rect"][2] > piece["cells"][0][2] + 1]
    if not hints:
        sys.exit("no blinking cells for " + piece["image"])
    return drag_to(piece, (min(r[0] for r in hints), min(r[1] for r in hints)), hints[0][2])


def last_piece_drag(tree):
    """Drags the one piece still in the tray onto the board cells nothing covers."""
    board = [n["rect"] for n in tree if n["class"] == "QelPuzzleGridCell"]
    placed = [cell for p in pieces(tree) if p["z"] == 100 for cell in p["cells"]]
    free = [r for r in board if all(abs(r[0] - c[0]) > 1 or abs(r[1] - c[1]) > 1 for c in placed)]
    waiting = [p for p in pieces(tree) if p["z"] == 0]
    if len(waiting) != 1 or not free:
        sys.exit(f"expected one piece left and free cells, found {len(waiting)} and {len(free)}")
    return drag_to(waiting[0], (min(r[0] for r in free), min(r[1] for r in free)), board[0][2])


def walk(game, assets, frame, lang, out, hints):
    shot = lambda n: f"screenshot {out}/{frame}-{lang}-{n:02d}.png"
    # Written before the launch; the first launch fills in the rest.
    lines = [f'pref "Game Hint Stored" {hints}'] if hints is not None else []
    lines += ["wait 5.3", shot(1), "tap-node image=MainMenu/Play.png", "wait 1.3", shot(2), "tap-node text=1",
             "wait 1.3", shot(3), "tap-node text=1", "wait 1.5", shot(4), OK, "wait 0.1", shot(5), OK, "wait 0.1",
             shot(6), HINT, "wait 0.1", shot(7), "dump tree"]
    # After a drop the piece flashes for 0.3 s as it settles; the message is taken once that is over.
    lines[-1:] = [hinted_drag(last_tree(run(game, assets, frame, lang, lines))), SETTLED, shot(8), HINT,
                  "wait 0.1", shot(9), "dump tree"]
    lines[-1:] = [hinted_drag(last_tree(run(game, assets, frame, lang, lines))), SETTLED, shot(10), OK,
                  "wait 0.1", "dump tree"]
    lines[-1:] = [last_piece_drag(last_tree(run(game, assets, frame, lang, lines))), "wait 2", shot(11)]
    run(game, assets, frame, lang, lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default="build/qelpuzzle")
    parser.add_argument("--assets", default="assets")
    parser.add_argument("--out", default="out/tutorial")
    parser.add_argument("--frames", default="640x1024,1080x2340,1536x2048")
    parser.add_argument("--langs", default="en,de")
    parser.add_argument("--hints", type=int)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for frame in args.frames.split(","):
        for lang in args.langs.split(","):
            walk(args.game, args.assets, frame, lang, args.out, args.hints)
            print(f"{args.out}/{frame}-{lang}-01.png … 11.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
