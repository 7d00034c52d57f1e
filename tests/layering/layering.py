#!/usr/bin/env python3
"""The program's folders are floors: a file may include from its own floor and
from the floors below it, never from a floor above. Reads every quoted
#include of the program's sources and fails on one that reaches up, naming
the file, the line and both floors. A folder of sources that is in no floor
fails too.

    layering.py [SOURCE_DIR] [--count]

--count prints the number of includes that reach up (or out) and succeeds.
"""
import os
import re
import sys

# The floors, top first; folders on one line share a floor. Keep this table
# and the one that opens docs/ARCHITECTURE.md the same.
FLOORS = [
    ('app',),
    ('editors', 'instrfiles'),
    ('datasets', 'export'),
    ('panels',),
    ('windows',),
    ('files',),
    ('decode',),
    ('link',),
    ('frame',),
    ('platform',),
    ('libs',),
]
# Programs of their own: each uses only the floors named.
APART = {
    'sim': ('platform', 'libs'),
    'client': ('platform', 'libs'),
}
# Folders whose sources are not the program's: tests, benchmarks, build tools.
OUTSIDE = ('tests', 'bench', 'cmake')

SOURCE_EXT = ('.cpp', '.h', '.c', '.hpp', '.cc', '.inc')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

RANK = {folder: len(FLOORS) - i for i, floor in enumerate(FLOORS) for folder in floor}


def top_folders(root):
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if os.path.isdir(path) and not name.startswith('.') and not name.startswith('build'):
            yield name


def sources(root, folder):
    for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith('.'))
        for f in sorted(filenames):
            if f.endswith(SOURCE_EXT):
                yield os.path.relpath(os.path.join(dirpath, f), root)


def include_dirs(root):
    dirs = ['', os.path.join('libs', 'include')]
    libs = os.path.join(root, 'libs')
    if os.path.isdir(libs):
        for name in sorted(os.listdir(libs)):
            if os.path.isdir(os.path.join(libs, name, 'include')):
                dirs.append(os.path.join('libs', name, 'include'))
    return dirs


def resolve(root, dirs, source, name):
    """The file an include names, relative to root; None when it is none of
    ours (a system or Qt header)."""
    for base in [os.path.dirname(source)] + dirs:
        candidate = os.path.normpath(os.path.join(base, name))
        if not candidate.startswith('..') and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def floor_name(folder):
    return next(' '.join(f) for f in FLOORS if folder in f)


def describe(folder):
    if folder in RANK:
        return '%s (floor %d of %d: %s)' % (folder, RANK[folder], len(FLOORS), floor_name(folder))
    if folder in APART:
        return '%s (apart)' % folder
    return '%s (in no floor)' % folder


def check(root):
    """Returns the faults as text lines."""
    faults = []
    dirs = include_dirs(root)
    for folder in top_folders(root):
        if folder in OUTSIDE:
            continue
        files = list(sources(root, folder))
        if not files:
            continue
        if folder not in RANK and folder not in APART:
            faults.append('%s/: a folder of sources in no floor; add it to FLOORS (and to docs/ARCHITECTURE.md)'
                          % folder)
            continue
        for source in files:
            with open(os.path.join(root, source), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = resolve(root, dirs, source, m.group(1))
                    if target is None:
                        continue
                    to = target.split(os.sep)[0]
                    if to == folder:
                        continue
                    if folder in APART:
                        ok = to in APART[folder]
                    else:
                        ok = to in RANK and RANK[to] <= RANK[folder]
                    if not ok:
                        verb = 'reaches up to' if to in RANK and folder in RANK else 'reaches out to'
                        faults.append('%s:%d: %s %s %s' % (source, number, describe(folder), verb,
                                                          '%s in %s' % (target, describe(to))))
    return faults


def doc_floors(root):
    """The floor table that opens docs/ARCHITECTURE.md, top first; None when
    there is no such file."""
    path = os.path.join(root, 'docs', 'ARCHITECTURE.md')
    if not os.path.isfile(path):
        return None
    with open(path, encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'^## Floors\n.*?^```\n(.*?)^```', text, re.S | re.M)
    if not m:
        return []
    table = []
    for line in m.group(1).splitlines():
        # The folders open the line; the description follows.
        lead = []
        for w in line.split():
            if not w.endswith('/'):
                break
            lead.append(w.rstrip('/'))
        if lead:
            table.append(tuple(lead))
    return table


def main(argv):
    args = [a for a in argv[1:] if not a.startswith('--')]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), '..', '..'))
    faults = check(root)
    if '--count' in argv:
        print(sum(1 for f in faults if ' reaches ' in f))
        return 0
    documented = doc_floors(root)
    if documented is not None and documented != [tuple(f) for f in FLOORS]:
        faults.append('docs/ARCHITECTURE.md: its floor table %s differs from this test\'s %s'
                      % (['/ '.join(f) + '/' for f in documented], ['/ '.join(f) + '/' for f in FLOORS]))
    for fault in faults:
        print(fault)
    if faults:
        print('%d fault(s): the floors do not hold' % len(faults))
        return 1
    print('every include looks down')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
