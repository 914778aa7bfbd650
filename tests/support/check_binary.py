#!/usr/bin/env python3
"""Checks a built library or program against what its headers declare.

    check_binary.py BINARY [CHECK...]

Windows images (PE) are read with pefile; Linux shared libraries (ELF) through `nm -D`.
Each declaration list comes from a header: every function declared with MACRO at the start
of a line (`ORV_API void orvPhysicsUpdate(void);`).

Checks:
  --exports HEADER:MACRO         exports exactly the functions declared, each by name
  --imports-all DLL=HEADER:MACRO imports every function declared there from DLL, by name
  --imports-some DLL=HEADER:MACRO imports from DLL by name only, functions declared there
  --imports-names DLL=NAME,...   imports at least these functions from DLL, by name
  --needs DLL                    imports something from DLL
  --no-runtime-dlls              imports no MinGW runtime DLL (libgcc, libstdc++, libwinpthread)
  --machine i386|amd64           the image's machine
  --subsystem gui|console        the program's subsystem
  --manifest LEVEL               the only resource is one manifest (type 24, id 1, one language)
                                 that requests the execution level LEVEL
  --version-resource VERSION     a DLL's version resource: file and product versions VERSION
                                 (MAJOR.MINOR.PATCH, fixed as MAJOR.MINOR.PATCH.0 and as text)
  --definition-file DEF          the module-definition file the import libraries are made from
                                 names the DLL (LIBRARY) and lists exactly its exports (EXPORTS)
  --nm TOOL                      the nm that reads an ELF library (default: nm)

Exit code 0 when every check holds; otherwise one line per failure and exit code 1.
"""
import argparse
import os
import re
import subprocess
import sys

RUNTIME_DLLS = ("libgcc", "libstdc++", "libwinpthread")
MACHINES = {"i386": 0x14C, "amd64": 0x8664}
SUBSYSTEMS = {"gui": 2, "console": 3}
MANIFEST_TYPE = 24
DLL_FILE_TYPE = 2


def declared_functions(argument):
    """The function names declared with MACRO in HEADER, from "HEADER:MACRO"."""
    header, _, macro = argument.rpartition(":")
    if not header or not macro:
        raise SystemExit(f"check_binary: expected HEADER:MACRO, got {argument!r}")
    try:
        with open(header, encoding="utf-8") as text:
            source = text.read()
    except OSError as error:
        raise SystemExit(f"check_binary: cannot read {header}: {error.strerror}")
    names = set()
    for number, line in enumerate(source.splitlines(), 1):
        if not re.match(rf"\s*{re.escape(macro)}\b", line):
            continue
        match = re.match(rf"\s*{re.escape(macro)}\s+[\w\s\*]+?\b(\w+)\s*\(", line)
        if not match:
            raise SystemExit(f"check_binary: {header}:{number}: cannot read the declaration: {line.strip()}")
        names.add(match.group(1))
    if not names:
        raise SystemExit(f"check_binary: {header} declares nothing with {macro}")
    return names


def definition_file(path):
    """(LIBRARY name, [EXPORTS names]) of a module-definition file: `;` starts a comment, an
    export may carry `@ordinal` or keywords after its name."""
    try:
        with open(path, encoding="utf-8") as text:
            lines = [line.split(";", 1)[0].strip() for line in text]
    except OSError as error:
        raise SystemExit(f"check_binary: cannot read {path}: {error.strerror}")
    library, exports, section = None, [], None
    for line in filter(None, lines):
        words = line.split()
        if words[0] in ("LIBRARY", "EXPORTS"):
            section = words[0]
            if section == "LIBRARY" and len(words) > 1:
                library = words[1].strip('"')
            continue
        if section != "EXPORTS":
            raise SystemExit(f"check_binary: {path}: cannot read {line!r}")
        exports.append(words[0])
    return library, exports


def dll_and(argument):
    dll, separator, rest = argument.partition("=")
    if not separator or not dll or not rest:
        raise SystemExit(f"check_binary: expected DLL=..., got {argument!r}")
    return dll.lower(), rest


class PeImage:
    def __init__(self, path):
        import pefile  # Debian's python3-pefile

        self.image = pefile.PE(path, fast_load=True)
        self.image.parse_data_directories(
            directories=[
                pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"],
                pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
                pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"],
            ]
        )

    def exports(self):
        """(names, count of exports without a name)."""
        directory = getattr(self.image, "DIRECTORY_ENTRY_EXPORT", None)
        symbols = directory.symbols if directory else []
        names = {symbol.name.decode() for symbol in symbols if symbol.name}
        return names, sum(1 for symbol in symbols if not symbol.name)

    def imports(self):
        """{dll, lower case: (names, count imported by ordinal)}."""
        tables = {}
        for entry in getattr(self.image, "DIRECTORY_ENTRY_IMPORT", []):
            names = {item.name.decode() for item in entry.imports if item.name}
            by_ordinal = sum(1 for item in entry.imports if not item.name)
            tables[entry.dll.decode().lower()] = (names, by_ordinal)
        return tables

    def machine(self):
        return self.image.FILE_HEADER.Machine

    def subsystem(self):
        return self.image.OPTIONAL_HEADER.Subsystem

    def resources(self):
        """[(type id, name id, language count, data of the first language)] of every resource."""
        found = []
        root = getattr(self.image, "DIRECTORY_ENTRY_RESOURCE", None)
        for kind in root.entries if root else []:
            for name in kind.directory.entries:
                languages = name.directory.entries
                data = b""
                if languages:
                    at = languages[0].data.struct
                    data = self.image.get_data(at.OffsetToData, at.Size)
                found.append((kind.id, name.id, len(languages), data))
        return found


    def version_resource(self):
        """(fixed file version, fixed product version, file type, {string: value}), the fixed
        versions as four numbers; None without a version resource."""
        self.image.full_load()
        fixed = getattr(self.image, "VS_FIXEDFILEINFO", None)
        if not fixed:
            return None
        fixed = fixed[0]

        def numbers(most, least):
            return (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)

        strings = {}
        for info in getattr(self.image, "FileInfo", [[]])[0]:
            for table in getattr(info, "StringTable", []):
                strings.update({key.decode(): value.decode() for key, value in table.entries.items()})
        return (numbers(fixed.FileVersionMS, fixed.FileVersionLS),
                numbers(fixed.ProductVersionMS, fixed.ProductVersionLS), fixed.FileType, strings)


def elf_exports(path, nm):
    listing = subprocess.run([nm, "-D", "--defined-only", path], capture_output=True, text=True, check=True)
    # Global symbols only: text, data, bss, read-only and weak ones.
    return {m.group(1) for m in re.finditer(r"^[0-9a-fA-F]* +[TDBRWVGSi] (\S+)$", listing.stdout, re.M)}


def check(arguments):
    problems = []
    with open(arguments.binary, "rb") as binary:
        magic = binary.read(4)

    if magic == b"\x7fELF":
        unsupported = [name for name in ("imports_all", "imports_some", "imports_names", "needs", "machine",
                                         "subsystem", "manifest", "version_resource", "definition_file")
                       if getattr(arguments, name)]
        if unsupported or arguments.no_runtime_dlls:
            raise SystemExit("check_binary: an ELF library takes only --exports")
        for argument in arguments.exports:
            expected = declared_functions(argument)
            exported = elf_exports(arguments.binary, arguments.nm)
            if exported != expected:
                problems.append(f"exports {sorted(exported)}, expected exactly {sorted(expected)}")
        return problems
    if magic[:2] != b"MZ":
        raise SystemExit(f"check_binary: {arguments.binary} is neither a PE image nor an ELF file")

    image = PeImage(arguments.binary)
    for argument in arguments.exports:
        expected = declared_functions(argument)
        exported, unnamed = image.exports()
        if expected - exported:
            problems.append(f"not exported: {sorted(expected - exported)}")
        if exported - expected:
            problems.append(f"exported but not declared: {sorted(exported - expected)}")
        if unnamed:
            problems.append(f"{unnamed} export(s) without a name")

    if arguments.definition_file:
        library, listed = definition_file(arguments.definition_file)
        exported, _ = image.exports()
        name = os.path.basename(arguments.binary)
        if library is None or library.lower() != name.lower():
            problems.append(f"{arguments.definition_file} names the library {library!r}, not {name!r}")
        repeated = sorted({export for export in listed if listed.count(export) > 1})
        if repeated:
            problems.append(f"{arguments.definition_file} lists {repeated} more than once")
        if set(listed) - exported:
            problems.append(f"{arguments.definition_file} lists {sorted(set(listed) - exported)}, not exported")
        if exported - set(listed):
            problems.append(f"exported but not in {arguments.definition_file}: {sorted(exported - set(listed))}")

    imports = image.imports()

    def imported_from(dll):
        if dll not in imports:
            problems.append(f"imports nothing from {dll}")
            return set()
        names, by_ordinal = imports[dll]
        if by_ordinal:
            problems.append(f"imports {by_ordinal} function(s) from {dll} by ordinal")
        return names

    for argument in arguments.imports_all:
        dll, header = dll_and(argument)
        missing = declared_functions(header) - imported_from(dll)
        if missing:
            problems.append(f"does not import {sorted(missing)} from {dll} by name")
    for argument in arguments.imports_some:
        dll, header = dll_and(argument)
        undeclared = imported_from(dll) - declared_functions(header)
        if undeclared:
            problems.append(f"imports {sorted(undeclared)} from {dll}, which its header does not declare")
    for argument in arguments.imports_names:
        dll, names = dll_and(argument)
        missing = set(names.split(",")) - imported_from(dll)
        if missing:
            problems.append(f"does not import {sorted(missing)} from {dll} by name")
    for dll in arguments.needs:
        if dll.lower() not in imports:
            problems.append(f"does not import {dll}")
    if arguments.no_runtime_dlls:
        runtime = sorted(dll for dll in imports if dll.startswith(RUNTIME_DLLS))
        if runtime:
            problems.append(f"needs the MinGW runtime DLLs {runtime}")

    if arguments.machine and image.machine() != MACHINES[arguments.machine]:
        problems.append(f"machine {image.machine():#x}, expected {arguments.machine}")
    if arguments.subsystem and image.subsystem() != SUBSYSTEMS[arguments.subsystem]:
        problems.append(f"subsystem {image.subsystem()}, expected {arguments.subsystem}")
    if arguments.manifest:
        resources = image.resources()
        if [(kind, name, languages) for kind, name, languages, _ in resources] != [(MANIFEST_TYPE, 1, 1)]:
            shown = [(kind, name, languages) for kind, name, languages, _ in resources]
            problems.append(f"resources (type, id, languages) are {shown}, expected one manifest: [(24, 1, 1)]")
        else:
            manifest = resources[0][3].decode("utf-8", "replace")
            levels = re.findall(r"requestedExecutionLevel\b[^>]*\blevel=\"([^\"]*)\"", manifest)
            if levels != [arguments.manifest]:
                problems.append(f"the manifest requests the execution levels {levels}, expected [{arguments.manifest!r}]")
    if arguments.version_resource:
        problems += version_problems(image.version_resource(), arguments.version_resource)
    return problems


def version_problems(resource, version):
    if resource is None:
        return ["no version resource"]
    file_version, product_version, file_type, strings = resource
    fixed = (*(int(part) for part in version.split(".")), 0)
    problems = [f"fixed {name} version {'.'.join(map(str, got))}, expected {version}.0"
                for name, got in (("file", file_version), ("product", product_version)) if got != fixed]
    if file_type != DLL_FILE_TYPE:
        problems.append(f"file type {file_type}, expected {DLL_FILE_TYPE} (a DLL)")
    for key in ("FileVersion", "ProductVersion"):
        if strings.get(key) != version:
            problems.append(f"{key} string {strings.get(key)!r}, expected {version!r}")
    return problems


def main():
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n")[0],
        usage="check_binary.py BINARY [CHECK...] (see the file's first lines)",
    )
    parser.add_argument("binary")
    parser.add_argument("--exports", action="append", default=[], metavar="HEADER:MACRO")
    parser.add_argument("--imports-all", action="append", default=[], metavar="DLL=HEADER:MACRO")
    parser.add_argument("--imports-some", action="append", default=[], metavar="DLL=HEADER:MACRO")
    parser.add_argument("--imports-names", action="append", default=[], metavar="DLL=NAME,...")
    parser.add_argument("--needs", action="append", default=[], metavar="DLL")
    parser.add_argument("--no-runtime-dlls", action="store_true")
    parser.add_argument("--machine", choices=sorted(MACHINES))
    parser.add_argument("--subsystem", choices=sorted(SUBSYSTEMS))
    parser.add_argument("--manifest", metavar="LEVEL")
    parser.add_argument("--version-resource", metavar="VERSION")
    parser.add_argument("--definition-file", metavar="DEF")
    parser.add_argument("--nm", default="nm")
    arguments = parser.parse_args()

    problems = check(arguments)
    for problem in problems:
        print(f"FAILED: {arguments.binary}: {problem}")
    if not problems:
        print(f"{arguments.binary}: every check holds")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
