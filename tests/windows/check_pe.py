#!/usr/bin/python3
"""Reads Windows executables back: subsystem, version record, manifest, icon
group and import table.

Usage: check_pe.py --version X.Y.Z [--doc docs/windows.md] PROGRAM.exe:KIND ...
       (KIND is window or console; X.Y.Z the project's version)

Every program: version record X.Y.Z.0 with Koyomi's strings and its own file
name, a manifest naming the same version and asking for asInvoker, imports from system DLLs only (the
C++ runtime is linked in), no build time stamp in its headers (two builds of
the same sources are the same bytes) and 2 MiB at most. A window program
also: the GUI subsystem, icon group MAINICON with a 32 x 32 image,
per-monitor DPI awareness and common controls 6.0.0.0. A console program:
the UTF-8 code page.

With --doc, the Windows manual's row for each program states its size as
the limit checked here ("2 MiB at most") and no byte count, which would go stale
with the next change of the code.
"""
import os
import re
import sys

import pefile

# DLLs every Windows from 7 on has; anything else would have to ship beside
# the program (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll, ...).
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll",
    "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll",
    "shell32.dll", "shlwapi.dll", "ucrtbase.dll", "user32.dll", "uxtheme.dll",
    "version.dll", "ws2_32.dll",
}
SUBSYSTEM = {"window": 2, "console": 3}  # IMAGE_SUBSYSTEM_WINDOWS_GUI / _CUI
# Each program is one file to download and run: 2 MiB at most.
MAX_MIB = 2
MAX_BYTES = MAX_MIB * 1024 * 1024
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

MANIFEST_VALUES = {
    "window": ['level="asInvoker"', ">PerMonitorV2<", ">true/pm<",
               'name="Microsoft.Windows.Common-Controls"', 'version="6.0.0.0"'],
    "console": ['level="asInvoker"', ">UTF-8</activeCodePage>"],
}


def resources(pe, type_id):
    """{name or id: [data of each language]} for one resource type."""
    found = {}
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in root.entries if root else []:
        if entry.id != type_id:
            continue
        for named in entry.directory.entries:
            key = str(named.name) if named.name is not None else named.id
            found[key] = [pe.get_data(lang.data.struct.OffsetToData,
                                      lang.data.struct.Size)
                          for lang in named.directory.entries]
    return found


def check(path, kind, version):
    """Problems of one program; version is the project's ("1.0.0")."""
    problems = []
    numbers = [int(n) for n in version.split(".")] + [0]
    four = ".".join(str(n) for n in numbers)
    pe = pefile.PE(path)
    name = os.path.basename(path)

    if pe.OPTIONAL_HEADER.Subsystem != SUBSYSTEM[kind]:
        problems.append(f"subsystem {pe.OPTIONAL_HEADER.Subsystem}, "
                        f"not {SUBSYSTEM[kind]} ({kind})")

    imports = sorted(e.dll.decode().lower()
                     for e in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []))
    if not imports:
        problems.append("no import table")
    for dll in imports:
        if dll not in SYSTEM_DLLS and not dll.startswith("api-ms-win-crt-"):
            problems.append(f"imports {dll}, which Windows does not have")

    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                strings.update({k.decode(): v.decode()
                                for k, v in table.entries.items()})
    fixed = pe.VS_FIXEDFILEINFO[0] if hasattr(pe, "VS_FIXEDFILEINFO") else None
    packed = (numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3])
    if fixed is None or (fixed.FileVersionMS, fixed.FileVersionLS,
                         fixed.ProductVersionMS, fixed.ProductVersionLS) != packed * 2:
        problems.append(f"fixed version is not {four}")
    want = {"FileVersion": four, "ProductVersion": four,
            "ProductName": "Koyomi", "ProgramID": "Koyomi",
            "OriginalFilename": name, "InternalName": name}
    for key, value in want.items():
        if strings.get(key) != value:
            problems.append(f"version string {key} is {strings.get(key)!r}, "
                            f"not {value!r}")
    if not strings.get("FileDescription", "").startswith("Koyomi"):
        problems.append("no FileDescription")

    manifests = resources(pe, RT_MANIFEST).get(1, [])
    manifest = manifests[0].decode("utf-8") if manifests else ""
    for value in MANIFEST_VALUES[kind] + [f'version="{four}" processorArchitecture']:
        if value not in manifest:
            problems.append(f"manifest lacks {value}")

    if kind == "window":
        groups = resources(pe, RT_GROUP_ICON).get("MAINICON", [])
        icons = resources(pe, RT_ICON)
        if not groups:
            problems.append("no icon group MAINICON")
        for group in groups:
            # GRPICONDIR: reserved, type 1, count; then 14-byte entries of
            # width, height, ..., and the RT_ICON id in the last two bytes.
            count = int.from_bytes(group[4:6], "little")
            sizes = []
            for i in range(count):
                entry = group[6 + 14 * i: 20 + 14 * i]
                sizes.append((entry[0] or 256, entry[1] or 256))
                if int.from_bytes(entry[12:14], "little") not in icons:
                    problems.append("MAINICON names a missing image")
            if (32, 32) not in sizes:
                problems.append(f"MAINICON sizes {sizes}, none 32 x 32")

    # A time stamp makes every link a different file (and so its checksum
    # and the zip); the headers that may carry one must hold 0.
    stamps = {"COFF header": pe.FILE_HEADER.TimeDateStamp}
    if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        stamps["resource directory"] = pe.DIRECTORY_ENTRY_RESOURCE.struct.TimeDateStamp
    if hasattr(pe, "DIRECTORY_ENTRY_EXPORT"):
        stamps["export directory"] = pe.DIRECTORY_ENTRY_EXPORT.struct.TimeDateStamp
    for entry in getattr(pe, "DIRECTORY_ENTRY_DEBUG", []):
        stamps["debug directory"] = entry.struct.TimeDateStamp
    for where, stamp in stamps.items():
        if stamp != 0:
            problems.append(f"time stamp {stamp:#x} in the {where}")

    size = os.path.getsize(path)
    if size > MAX_BYTES:
        problems.append(f"{size} bytes, over {MAX_BYTES}")
    print(f"{name}: {size} bytes, imports {', '.join(imports)}")
    return [f"{name}: {p}" for p in problems]


def check_doc(doc, names):
    """The Windows manual's table states each program's size as the checked
    limit, never as a byte count."""
    problems = []
    rows = {}
    with open(doc, encoding="utf-8") as text:
        for line in text:
            match = re.match(r"\| `([^`]+\.exe)` \| ([^|]*) \|", line)
            if match:
                rows[match.group(1)] = match.group(2)
    for name in names:
        size = rows.get(name)
        if size is None:
            problems.append(f"{os.path.basename(doc)}: no row for {name} in the table of programs")
        elif re.search(r"\d[\d,.]* (bytes|KiB|KB|MB)", size):
            problems.append(f"{os.path.basename(doc)}: {name}'s size {size.strip()!r} is a figure "
                            "no test checks; state the limit instead")
        elif f"{MAX_MIB} MiB at most" not in size:
            problems.append(f"{os.path.basename(doc)}: {name}'s size {size.strip()!r} does not "
                            f"state the checked limit, {MAX_MIB} MiB at most")
    return problems


def main(args):
    doc = version = None
    while args[:1] in (["--doc"], ["--version"]) and len(args) > 1:
        if args[0] == "--doc":
            doc = args[1]
        else:
            version = args[1]
        args = args[2:]
    if not args or not version or not re.fullmatch(r"\d+\.\d+\.\d+", version):
        sys.exit(__doc__)
    problems = []
    for arg in args:
        path, _, kind = arg.rpartition(":")
        if kind not in SUBSYSTEM:
            sys.exit(f"{arg}: give PROGRAM.exe:window or PROGRAM.exe:console")
        problems += check(path, kind, version)
    if doc:
        problems += check_doc(doc, [os.path.basename(a.rpartition(":")[0])
                                          for a in args])
    for p in problems:
        print("FAIL:", p, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
