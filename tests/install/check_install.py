#!/usr/bin/env python3
"""Installs the game the way a packager does, moves the installed tree, and checks that it works.

Usage: check_install.py CMAKE BUILD_DIR SOURCE_DIR APP_ID [EMULATOR...]

Installs the build's "qelpuzzle" component into a scratch DESTDIR with the prefix /usr, moves the
prefix elsewhere, then checks the layout and icons, runs the installed game headless from a third
folder with no --assets (the launch timeline, and a stage solved), and validates the desktop entry
and the AppStream metainfo with the standard tools. A cross build names its emulator (program and
arguments), which then starts the installed game."""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "scripts"))
from run_script import unmatched  # noqa: E402

# What the log says when an asset is missing or the stage pack cannot be used.
ASSET_TROUBLE = re.compile(r"not found|cannot|not mounted|stale|no asset pack|no game assets")


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def layout_problems(prefix, app_id, source, build):
    problems = []
    assets = prefix / "share/qelpuzzle"
    for needed in ["bin/qelpuzzle", "share/qelpuzzle/HD/UI/BG.png", "share/qelpuzzle/SD/UI/BG.png",
                   "share/qelpuzzle/res/LevelFile.pack", "share/qelpuzzle/res/fonts/LICENSE-Roboto.txt",
                   "share/qelpuzzle/res/LocalizationFiles/strings-en.plist", "share/doc/qelpuzzle/settings.example",
                   f"share/applications/{app_id}.desktop", f"share/metainfo/{app_id}.metainfo.xml"]:
        if not (prefix / needed).is_file():
            problems.append(f"{needed} is not installed")
    # The pack stands in for the loose stage files; the settings example is documentation.
    for unwanted in [assets / "res/LevelFile", assets / "settings.example"]:
        if unwanted.exists():
            problems.append(f"{unwanted.relative_to(prefix)} is installed")

    icons = sorted((prefix / "share/icons/hicolor").glob(f"*/apps/{app_id}.png"))
    sizes = set()
    for icon in icons:
        folder = icon.parent.parent.name
        size = png_size(icon)
        if size is None or f"{size[0]}x{size[1]}" != folder:
            problems.append(f"{icon.relative_to(prefix)} is {size} pixels, not {folder}")
        else:
            sizes.add(size[0])
    if missing := {16, 24, 32, 48, 64, 128, 256} - sizes:
        problems.append(f"no hicolor icon of {sorted(missing)} pixels")

    # Nothing installed may name the machine it was built on, nor a path to the program or icon.
    for text in [prefix / f"share/applications/{app_id}.desktop", prefix / f"share/metainfo/{app_id}.metainfo.xml"]:
        if text.is_file():
            content = text.read_text(encoding="utf-8")
            problems += [f"{text.name} names {p}" for p in (source, build) if p in content]
    desktop = prefix / f"share/applications/{app_id}.desktop"
    if desktop.is_file():
        entries = dict(line.split("=", 1) for line in desktop.read_text(encoding="utf-8").splitlines() if "=" in line)
        for key, want in [("Exec", "qelpuzzle"), ("Icon", app_id)]:
            if entries.get(key) != want:
                problems.append(f"{desktop.name}: {key}={entries.get(key)}, not {want}")
    return problems


def game_problems(prefix, scratch, emulator):
    """Runs the installed game from a folder of its own, as a player starting it from a menu would."""
    elsewhere = scratch / "elsewhere"
    elsewhere.mkdir()
    environment = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    environment.update(HOME=str(scratch / "home"), SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    qelpuzzle = [*emulator, str(prefix / "bin/qelpuzzle")]
    problems = []

    version = subprocess.run([*qelpuzzle, "--version"], capture_output=True, text=True, timeout=30,
                             cwd=elsewhere, env=environment)
    if version.returncode != 0 or not re.fullmatch(r"qelpuzzle \d+(\.\d+)+\n", version.stdout):
        problems.append(f"--version printed {version.stdout!r} (status {version.returncode})")

    tests = Path(__file__).resolve().parent.parent
    found_assets = f"assets from {prefix / 'share/qelpuzzle'}"
    for script in [tests / "scripts/launch_timeline", tests / "install/solved_stage"]:
        run = subprocess.run([*qelpuzzle, "--headless", "--script", f"{script}.qps",
                              "--data-dir", str(scratch / f"data-{script.name}")],
                             capture_output=True, text=True, timeout=120, cwd=elsewhere, env=environment)
        name = script.name
        if run.returncode != 0:
            problems.append(f"{name}: the installed game exited with {run.returncode}\n{run.stderr}{run.stdout}")
            continue
        if problem := unmatched(run.stdout.splitlines(), f"{script}.expect"):
            problems.append(f"{name}: {problem}")
        if found_assets not in run.stderr:
            problems.append(f"{name}: the game did not take its assets from the installed tree:\n{run.stderr}")
        problems += [f"{name}: {line}" for line in run.stderr.splitlines() if ASSET_TROUBLE.search(line)]
    return problems


def validator_problems(prefix, app_id):
    problems = []
    desktop = prefix / f"share/applications/{app_id}.desktop"
    metainfo = prefix / f"share/metainfo/{app_id}.metainfo.xml"
    # desktop-file-validate fails only on errors: its warnings and hints count here too.
    for command in [["desktop-file-validate", str(desktop)],
                    ["appstreamcli", "validate", "--no-net", str(metainfo)],
                    ["appstreamcli", "validate-tree", "--no-net", str(prefix)]]:
        if not shutil.which(command[0]):
            problems.append(f"{command[0]} is missing: scripts/setup.sh installs it (scripts/packages.txt)")
            continue
        run = subprocess.run(command, capture_output=True, text=True, timeout=120)
        said = (run.stdout + run.stderr).strip()
        clean = run.returncode == 0 and (command[0] != "desktop-file-validate" or not said)
        if not clean:
            problems.append(f"{' '.join(command)} (status {run.returncode}):\n{said}")
    return problems


def main():
    cmake, build, source, app_id = sys.argv[1:5]
    emulator = sys.argv[5:]
    with tempfile.TemporaryDirectory(prefix="qelpuzzle-install-") as name:
        scratch = Path(name)
        destdir = scratch / "destdir"
        install = subprocess.run([cmake, "--install", build, "--prefix", "/usr", "--component", "qelpuzzle"],
                                 capture_output=True, text=True, timeout=300,
                                 env={**os.environ, "DESTDIR": str(destdir)})
        if install.returncode != 0:
            print(f"cmake --install failed ({install.returncode}):\n{install.stdout}{install.stderr}")
            return 1
        prefix = scratch / "moved" / "prefix"
        prefix.parent.mkdir()
        shutil.move(destdir / "usr", prefix)

        problems = layout_problems(prefix, app_id, source, build)
        problems += game_problems(prefix, scratch, emulator)
        problems += validator_problems(prefix, app_id)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
