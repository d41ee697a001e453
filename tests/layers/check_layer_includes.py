#!/usr/bin/env python3
"""Fails when a source file includes a header from a folder its library may not build on, or
spells an include other than from the repository root.

usage: check_layer_includes.py ROOT FOLDER:USES,USES ...
Each FOLDER:USES pair is one library's folder and the folders it may use; what a used folder
may use is allowed too, the way the libraries link."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def allowed_folders(layers, folder):
    seen, todo = {folder}, [folder]
    while todo:
        for used in layers.get(todo.pop(), ()):
            if used not in seen:
                seen.add(used)
                todo.append(used)
    return seen


def main():
    root = sys.argv[1]
    layers = {}
    for layer in sys.argv[2:]:
        folder, _, uses = layer.partition(':')
        layers[folder] = [u for u in uses.split(',') if u]
    faults = []
    for folder in sorted(layers):
        allowed = allowed_folders(layers, folder)
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                with open(path, encoding='utf-8') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        top = header.split('/')[0]
                        if not os.path.isfile(os.path.join(root, header)):
                            faults.append(f'{rel}:{number}: "{header}" is not spelt from the repository root')
                        elif top not in allowed:
                            faults.append(f'{rel}:{number}: {folder}/ may not include "{header}" '
                                          f'(it builds on {", ".join(sorted(allowed - {folder})) or "nothing"})')
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f'{len(layers)} folders keep to their layers')


if __name__ == '__main__':
    main()
