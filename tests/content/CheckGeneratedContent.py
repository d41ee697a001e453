#!/usr/bin/env python3
"""Runs every generator in content/tools/ (the make_*.py scripts) into a copy of content/ and
fails, listing the files, when what they make differs from the committed files byte for byte:
scenes and prefabs are changed through their generators, never by hand.

Usage: CheckGeneratedContent.py [REPOSITORY_ROOT]   (default: the repository holding this file)

The generators run in name order. One that reads another's output (the menu reads the car
prefabs) may read the committed copy rather than a fresh one, which cannot change the verdict:
the run passes only when every output equals the committed file, and then the two copies are
the same.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile


def files_below(folder, skip=("tools",)):
    """Every file below `folder` as a path relative to it, leaving out the `skip` folders."""
    found = []
    for root, dirs, names in os.walk(folder):
        if root == folder:
            dirs[:] = [d for d in dirs if d not in skip]
        found += [os.path.relpath(os.path.join(root, n), folder) for n in names]
    return sorted(found)


def fingerprint(folder):
    """What the files below `folder` hold, to tell whether a run changed any of them."""
    prints = {}
    for path in files_below(folder):
        with open(os.path.join(folder, path), "rb") as f:
            prints[path] = hashlib.sha256(f.read()).hexdigest()
    return prints


def stamps(folder):
    return {path: os.stat(os.path.join(folder, path)).st_mtime_ns for path in files_below(folder)}


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    content = os.path.join(root, "content")
    tools = os.path.join(content, "tools")
    if not os.path.isdir(tools):
        print("no content/tools/ under %s" % root)
        return 2
    generators = sorted(n for n in os.listdir(tools) if n.startswith("make_") and n.endswith(".py"))
    if not generators:
        print("no generators (make_*.py) in %s" % tools)
        return 2
    committed_before = fingerprint(content)
    failures = []

    with tempfile.TemporaryDirectory(prefix="content-check-") as scratch:
        copy = os.path.join(scratch, "content")
        shutil.copytree(content, copy, ignore=shutil.ignore_patterns("tools"))
        for name in generators:
            before = stamps(copy)
            # -B: no bytecode caches left in the source tree.
            run = subprocess.run([sys.executable, "-B", os.path.join(tools, name), "--content", copy], cwd=root,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                failures.append("%s failed (exit %d):\n%s" % (name, run.returncode, run.stderr.strip()))
                continue
            after = stamps(copy)
            wrote = [p for p in after if before.get(p) != after[p]]
            if not wrote:
                failures.append("%s wrote nothing into the folder given with --content" % name)
            print("%s wrote %s" % (name, ", ".join(wrote) or "nothing"))

        differing, new = [], []
        for path in files_below(copy):
            committed = os.path.join(content, path)
            if not os.path.exists(committed):
                new.append(path)
            elif not same_bytes(committed, os.path.join(copy, path)):
                differing.append(path)

    if fingerprint(content) != committed_before:
        failures.append("a generator wrote into content/ itself instead of the folder given with --content")
    if differing:
        failures.append("regenerated files differ from the committed ones (edit the generator and run it, never"
                        " the JSON):\n  " + "\n  ".join("content/" + p for p in differing))
    if new:
        failures.append("generated files that are not committed:\n  " + "\n  ".join("content/" + p for p in new))
    if failures:
        print("\n".join(failures))
        return 1
    print("content/ is what content/tools/ makes (%d generators)" % len(generators))
    return 0


if __name__ == "__main__":
    sys.exit(main())
