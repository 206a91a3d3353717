#!/usr/bin/env python3
"""Fails when a stub needs what its own process entry (src/platform/entry_win32.cpp) does not do:
constructors or destructors of static objects, fixing of imported data at run time, thread-local
storage or the C runtime's initialiser lists. Reads the link map: check-stub-entry.py MAP."""
import re, sys

# Input sections that only the C runtime's start-up code would act on.
UNSERVED = {
    '.ctors': 'a static object with a constructor',
    '.dtors': 'a static object with a destructor',
    '.rdata_runtime_pseudo_reloc': 'data imported from a DLL without dllimport',
    '.tls': 'thread-local storage',
    '.CRT': "the C runtime's initialiser lists",
}


def section_kind(name):
    for prefix, why in UNSERVED.items():
        if name == prefix or name.startswith(prefix + '$') or name.startswith(prefix + '.'):
            return why
    return None


def main():
    path = sys.argv[1]
    lines = open(path).read().split('\n')
    start = next((i for i, line in enumerate(lines) if line.startswith('Linker script and memory map')), 0)
    found = []
    pending = None  # an input section whose name filled its line; address, size and object follow
    for line in lines[start:]:
        m = re.match(r'^ (\.\S+)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+))?\s*$', line)
        if m and m.group(2):
            name, size, obj = m.group(1), int(m.group(3), 16), m.group(4)
        elif m:
            pending = m.group(1)
            continue
        elif pending and (n := re.match(r'^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)\s*$', line)):
            name, size, obj = pending, int(n.group(2), 16), n.group(3)
        else:
            pending = None
            continue
        pending = None
        why = section_kind(name)
        if why and size:
            found.append(f'{name} in {obj}: {why}')
    if found:
        print(f'{path}: the program needs start-up code that its own entry does not run:', file=sys.stderr)
        for item in found:
            print('  ' + item, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
