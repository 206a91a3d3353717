#!/usr/bin/env python3
"""Prints what each object file contributes to the installer stub, from its link map:
stub-size.py [MAP] [COUNT]."""
import re, sys

path = sys.argv[1] if len(sys.argv) > 1 else 'build/windows/src/korrivant-setup.map'
count = int(sys.argv[2]) if len(sys.argv) > 2 else 25
sizes = {}
pending = None  # an input section whose name filled its line; address, size and object follow
lines = open(path).read().split('\n')
start = next((i for i, line in enumerate(lines) if line.startswith('Linker script and memory map')), 0)
for line in lines[start:]:
    m = re.match(r'^ (\.(?:text|data|rdata|bss|eh_frame|gcc_except_table)\S*)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+))?\s*$', line)
    if m and m.group(2):
        obj, size = m.group(4), int(m.group(3), 16)
    elif m:
        pending = True
        continue
    elif pending and (n := re.match(r'^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)\s*$', line)):
        obj, size = n.group(3), int(n.group(2), 16)
    else:
        pending = None
        continue
    pending = None
    obj = re.sub(r'.*/', '', obj)
    sizes[obj] = sizes.get(obj, 0) + size
for name, size in sorted(sizes.items(), key=lambda x: -x[1])[:count]:
    print(f'{size:8d}  {name}')
print(f'{sum(sizes.values()):8d}  total of the sections kept in the stub')
