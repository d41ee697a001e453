"""Where the generators write what they build: the content folder beside this tools folder, or
the one named with `--content DIR` (the test run regenerates everything into a copy of content/
and compares it with the committed files)."""
import argparse
import json
import os
import struct
import zlib

BESIDE_TOOLS = os.path.join(os.path.dirname(__file__), "..")


def content_dir():
    """The content folder this run writes into (and reads the car prefabs back from)."""
    parser = argparse.ArgumentParser(description="Writes the generated scenes and prefabs.")
    parser.add_argument("--content", default=BESIDE_TOOLS, metavar="DIR",
                        help="the content folder to write into (default: the one beside content/tools/)")
    folder = parser.parse_args().content
    for sub in ("scenes", "prefabs"):
        if not os.path.isdir(os.path.join(folder, sub)):
            parser.error("%s has no %s folder: not a content folder" % (folder, sub))
    return folder


def write_json(relative_path, doc, ensure_ascii=False):
    """Writes `doc` the way every generated file is written: one-space indents and a final
    newline. Returns the path written."""
    path = os.path.join(content_dir(), relative_path)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=ensure_ascii)
        f.write("\n")
    return path


def write_png(path, rows, width, height):
    """Writes RGBA rows (each a flat list of 0..255 values) as a PNG file, the same bytes every
    run, so generated pictures only change when what they show does."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))
