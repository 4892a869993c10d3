#!/usr/bin/env python3
"""The drag feedback screenshots on any frame, driven by where the pieces lie.

tests/e2e/screenshots_drag.qps opens stage 3-12 with the shuffle fixed and dumps the tree. The
orange piece (colour 8, "Gameplay/Orange.png") belongs with its first cell (its lowest row's
leftmost) on the fifth board cell of the board's second row from the bottom. This script reads the
piece's and that cell's places from the dump, then runs the script again with the drag added: the
piece lifted (drag-lifted.png), held where a drop is kept, a little off its cells so that the ghost
shows beside it (drag-accepted.png), and the flash of it settling there (drag-settle.png).

  drag-screenshots.py --game build/qelpuzzle --assets assets --frame 1536x2048 --lang de --out DIR"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e", "screenshots_drag.qps")
PIECE_IMAGE = "Gameplay/Orange.png"
HOME_ROW_FROM_BOTTOM, HOME_COLUMN = 2, 5
# A held piece hangs centred over the finger, its lower edge this many cells above it.
HELD_LIFT_CELLS = 0.8
# Held this far (in cells) right of and above its own cells the drop still snaps onto them.
ACCEPTED_OFFSET_CELLS = (0.42, 0.38)


def run(args, lines, folder):
    with tempfile.TemporaryDirectory(prefix="qel-drag-") as data:
        script = os.path.join(data, "drag.qps")
        with open(script, "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        done = subprocess.run([args.game, "--frame", args.frame, "--lang", args.lang, "--headless", "--script",
                               script, "--data-dir", os.path.join(data, "store"), "--assets", args.assets],
                              capture_output=True, text=True, cwd=folder)
    if done.returncode != 0:
        sys.exit(f"drag-screenshots: the game failed ({done.returncode}):\n{done.stderr}")
    return done.stdout


def places(tree):
    """(the piece's first cell centre, its width in cells, the home cell's lower left corner, the board's cell size)."""
    pieces, board = [], []
    piece = cell = None
    for node in tree:
        if node["class"] == "QelPuzzleOptionLayer":
            piece = {"rect": node["rect"], "cells": []}
            pieces.append(piece)
        elif node["class"] == "QelPuzzleOptinalGridCell" and piece is not None:
            cell = node["rect"]
        elif node["class"] == "Sprite" and cell is not None and piece is not None:
            piece["cells"].append((cell, node.get("image")))
            cell = None
        elif node["class"] == "QelPuzzleGridCell":
            board.append(node["rect"])
    orange = next(p for p in pieces if p["cells"] and all(image == PIECE_IMAGE for _, image in p["cells"]))
    first = min((rect for rect, _ in orange["cells"]), key=lambda r: (round(r[1], 1), r[0]))
    width_in_cells = round(orange["rect"][2] / first[2])
    rows = sorted({round(rect[1], 1) for rect in board})
    row = sorted((rect for rect in board if round(rect[1], 1) == rows[HOME_ROW_FROM_BOTTOM - 1]), key=lambda r: r[0])
    home = row[HOME_COLUMN - 1]
    return (first[0] + first[2] / 2, first[1] + first[3] / 2), width_in_cells, (home[0], home[1]), home[2]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--frame", default="1080x2340")
    parser.add_argument("--lang", default="en")
    parser.add_argument("--out", required=True, help="folder the three pictures go to")
    args = parser.parse_args()
    args.game, args.assets = os.path.abspath(args.game), os.path.abspath(args.assets)
    os.makedirs(args.out, exist_ok=True)
    with open(SCRIPT, encoding="utf-8") as source:
        setup = [line.rstrip("\n") for line in source if line.strip() and not line.startswith("#")
                 and not line.startswith("dump tree")]
    dumped = [line for line in run(args, setup + ["dump tree"], args.out).splitlines() if line.startswith("dump tree ")]
    lift, width, home, cell = places(json.loads(dumped[-1][len("dump tree "):]))
    held = (home[0] + 0.5 * width * cell, home[1] - HELD_LIFT_CELLS * cell)
    accepted = (held[0] + ACCEPTED_OFFSET_CELLS[0] * cell, held[1] + ACCEPTED_OFFSET_CELLS[1] * cell)
    along = lambda share: (lift[0] + share * (accepted[0] - lift[0]), lift[1] + share * (accepted[1] - lift[1]))
    point = lambda p: f"{p[0]:.3f} {p[1]:.3f}"
    drag = [f"down {point(lift)}", "frames 1", f"move {point(along(0.1))}", "frames 1",
            "screenshot drag-lifted.png", f"move {point(along(0.5))}", "frames 1", f"move {point(accepted)}",
            "frames 1", "screenshot drag-accepted.png", f"up {point(accepted)}", "frames 3",
            "screenshot drag-settle.png", "dump tree"]
    run(args, setup + drag, args.out)


if __name__ == "__main__":
    main()
