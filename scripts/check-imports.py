#!/usr/bin/env python3
"""Fails when a program imports a library that Windows might load from the program's own folder.

The libraries of the import table are loaded before the program's first instruction, by Windows'
search order, which begins with the program's folder: for a setup program a downloads folder, for
the uninstaller's copy the temporary folder, both open to files from anyone. The program's own
entry cannot change that search in time. Only libraries that Windows never looks for there may be
imported; every other library is loaded at run time from the system folder by its full path
(platform::LoadSystemLibrary). Reads the import table of each PE file given:
check-imports.py PROGRAM..."""
import struct
import sys

# Known DLLs: Windows maps these from its own list (the KnownDLLs key of the session manager, the
# \\KnownDlls object directory; \\KnownDlls32 for 32-bit programs on 64-bit Windows), never from a
# program's folder, and so are the libraries they import in turn.
KNOWN_DLLS = {
    'kernel32.dll': 'Known DLL: the core of every process, loaded before any other library',
    'user32.dll': 'Known DLL: windows and messages',
    'gdi32.dll': 'Known DLL: drawing and fonts',
    'advapi32.dll': 'Known DLL: registry, services, logon',
    'shell32.dll': 'Known DLL: shell folders and links',
    'ole32.dll': 'Known DLL: COM',
    'oleaut32.dll': 'Known DLL: COM automation (the script engine\'s strings and variants)',
    'msvcrt.dll': 'Known DLL: the C runtime of the system',
    'imagehlp.dll': 'Known DLL: the checksum of a program file',
    'setupapi.dll': 'Known DLL: the restart question',
}
# Not comctl32.dll, although the manifests' version 6 comes from the side-by-side store: loaded
# at start, it would load the visual styles' library (uxtheme.dll, no known DLL) by the search
# order that begins with the program's folder. The entry loads it once the search is limited.
ALLOWED = KNOWN_DLLS


def imports(path):
    data = open(path, 'rb').read()
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        raise ValueError('not a PE file')
    sections = struct.unpack_from('<H', data, pe + 6)[0]
    optional_size = struct.unpack_from('<H', data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from('<H', data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    table = []
    for i in range(sections):
        at = optional + optional_size + 40 * i
        size, address, raw_size, raw = struct.unpack_from('<IIII', data, at + 8)
        table.append((address, max(size, raw_size), raw))

    def offset(rva):
        for address, size, raw in table:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f'address {rva:#x} outside every section')

    def name_at(rva):
        start = offset(rva)
        return data[start:data.index(b'\0', start)].decode('ascii')

    found = []
    # Directory 1: the imports; directory 13: the delay-loaded imports, loaded by name as well.
    for index, entry_size, name_field in ((1, 20, 12), (13, 32, 4)):
        rva, size = struct.unpack_from('<II', data, directories + 8 * index)
        if not rva:
            continue
        at = offset(rva)
        while True:
            entry = data[at:at + entry_size]
            if len(entry) < entry_size or entry == bytes(entry_size):
                break
            found.append(name_at(struct.unpack_from('<I', entry, name_field)[0]))
            at += entry_size
    return found


def main():
    failed = False
    for path in sys.argv[1:]:
        names = imports(path)
        if not names:
            print(f'{path}: no import table found', file=sys.stderr)
            failed = True
        for name in names:
            if name.lower() not in ALLOWED:
                print(f'{path}: imports {name}, which Windows may load from the program\'s own folder; '
                      'load it at run time with platform::LoadSystemLibrary instead', file=sys.stderr)
                failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
