#!/usr/bin/env python3
"""Prints what each object file contributes to the installer stub, from its link map."""
import re, sys
sizes = {}
for line in open(sys.argv[1] if len(sys.argv) > 1 else 'build/windows/src/korrivant-setup.map'):
    m = re.match(r'^ \.(text|data|rdata|eh_frame|bss|gcc_except_table)\S*\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S+)', line)
    if m:
        obj = re.sub(r'.*/', '', m.group(3))
        sizes[obj] = sizes.get(obj, 0) + int(m.group(2), 16)
for name, size in sorted(sizes.items(), key=lambda x: -x[1])[:int(sys.argv[2]) if len(sys.argv) > 2 else 25]:
    print(f'{size:8d}  {name}')
