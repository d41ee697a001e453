#!/usr/bin/env python3
"""Draws every map picture with the game's own renderer and writes it into content/maps/: the
areas each scene generator lists in maps/<Scene>.areas.json (the picture's file, its centre and
extent in metres, its size in pixels, what to show and hide in the scene first).

Run from the repository root after building (and after any change to a scene's look):
    python3 content/tools/render_map_pictures.py [--game-build build] [--only NAME...]
It needs no display (SDL's offscreen driver); the pictures are checked in, so the game reads
files and needs no GPU for its maps. The scenes' map settings and the pictures come from the
same table, so they cannot drift apart; a picture left unrendered after a layout change shows
the old streets until this runs again."""
import argparse
import glob
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from content_folder import write_png  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def placeholder(path):
    """A one-pixel picture where none is yet: the scenes name every picture, so they must load
    before the first real one can be drawn."""
    write_png(path, [[128, 128, 128, 255]], 1, 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game-build", default=os.path.join(ROOT, "build"), help="the build folder")
    parser.add_argument("--only", nargs="*", help="pictures to draw (file names); all unless given")
    args = parser.parse_args()
    tool = os.path.join(args.game_build, "app", "map-picture")
    if not os.path.exists(tool):
        sys.exit("no %s: build the map-picture target first" % tool)
    content = os.path.join(ROOT, "content")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    listings = []
    for listing in sorted(glob.glob(os.path.join(content, "maps", "*.areas.json"))):
        with open(listing) as f:
            listings.append(json.load(f))
    for doc in listings:
        for area in doc["areas"]:
            if not os.path.exists(os.path.join(content, "maps", area["out"])):
                placeholder(os.path.join(content, "maps", area["out"]))
    for doc in listings:
        for area in doc["areas"]:
            if args.only and area["out"] not in args.only:
                continue
            command = [tool, "--content", content, "--scene", doc["scene"],
                       "--out", os.path.join(content, "maps", area["out"]),
                       "--centre", str(area["centre"][0]), str(area["centre"][1]),
                       "--extent", str(area["extent"][0]), str(area["extent"][1]),
                       "--size", str(area["size"][0]), str(area["size"][1])]
            for path in area.get("hide", []):
                command += ["--hide", path]
            for path in area.get("show", []):
                command += ["--show", path]
            run = subprocess.run(command, env=env, capture_output=True, text=True)
            if run.returncode != 0:
                sys.exit("%s failed:\n%s" % (area["out"], run.stderr.strip()))
            print(run.stdout.strip())


if __name__ == "__main__":
    main()
