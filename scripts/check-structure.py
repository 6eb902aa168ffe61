#!/usr/bin/env python3
"""Keeps the project's structure to the table in cmake/structure.txt.

  check-structure.py includes
      Every #include of a project header in the code of a top folder (tests/ and testsupport/
      folders aside) names the folder itself, a folder its line of the table allows, or an
      interface header of the table; every interface header is header-only.
  check-structure.py links <folder>=<static library>...
      (folders built into one library name the same library)
      No library needs a symbol that only a library of a folder it may not include defines: the
      libraries link downwards only, without cycles.
  check-structure.py packages
      docs/packages.md has one line for every package folder (a folder below a top folder of the
      table, tests/ and testsupport/ aside; the fuzz targets are no packages), and no line for a
      folder that is gone.
  check-structure.py bounds
      Every row of DEVELOPING.md's "Bounded resources" tables names a test that drives it
      (`Suite.Name`, a name cut with "…" matches its beginning, or a row `Name` of the bounded
      resources test) or says "not driven", and every test it names exists.

Prints each breach with its place and exits with 1 when there is one.
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "cmake", "structure.txt")
PACKAGES = os.path.join(ROOT, "docs", "packages.md")
GUIDE = os.path.join(ROOT, "DEVELOPING.md")
BOUNDS_HEADING = "## Bounded resources"
# A test named in a row: `Suite.Name` or `Suite.NameBeginning…`.
NAMED_TEST = re.compile(r"`([A-Z][A-Za-z0-9_]*)\.([A-Z][A-Za-z0-9_]*)(…)?`")
TEST_DEFINITION = re.compile(r"\bTEST(?:_F|_P)?\(\s*([A-Za-z0-9_]+)\s*,\s*([A-Za-z0-9_]+)\s*\)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A line of the package index: | `<code>` | `<top folder>` | ...
PACKAGE_LINE = re.compile(r"^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|")
# Top folders whose sub-folders are not packages: one fuzz target each.
NOT_PACKAGES = {"fuzz"}
SOURCE_SUFFIXES = (".h", ".cpp", ".inc")


class Structure:
    def __init__(self, path):
        self.allowed = {}      # folder -> set of folders its code may include ("*": any)
        self.interfaces = []   # header paths or package folders, relative to the root
        self.built_with = {}   # source path without extension -> folder whose library builds it
        with open(path, encoding="utf-8") as table:
            for number, raw in enumerate(table, 1):
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                key, _, rest = line.partition(":")
                words = rest.split()
                if key == "interface" and len(words) == 1:
                    self.interfaces.append(words[0])
                elif key == "built-with" and len(words) == 2:
                    self.built_with[words[1]] = words[0]
                elif re.fullmatch(r"[a-z_]+", key):
                    self.allowed[key] = set(words)
                else:
                    sys.exit(f"{path}:{number}: cannot read '{raw.rstrip()}'")

    def folder_of(self, path):
        """The folder whose library builds the file (a header goes with its source)."""
        stem = os.path.splitext(path)[0]
        return self.built_with.get(stem, path.split("/", 1)[0])

    def may_include(self, folder, other):
        allowed = self.allowed.get(folder, set())
        return other == folder or "*" in allowed or other in allowed

    def is_interface(self, header):
        return any(header == entry or header.startswith(entry + "/") for entry in self.interfaces)

    def closure(self, folder):
        """Every folder the folder's library may link to, directly or through others."""
        seen, todo = set(), [folder]
        while todo:
            for lower in self.allowed.get(todo.pop(), set()):
                if lower == "*":
                    seen.update(self.allowed)
                elif lower not in seen:
                    seen.add(lower)
                    todo.append(lower)
        seen.discard(folder)
        return seen


def project_files(structure):
    for folder in sorted(structure.allowed):
        for directory, subfolders, files in os.walk(os.path.join(ROOT, folder)):
            subfolders[:] = sorted(d for d in subfolders if d not in ("tests", "testsupport"))
            for name in sorted(files):
                if name.endswith((".h", ".cpp", ".inc")):
                    yield os.path.relpath(os.path.join(directory, name), ROOT)


def check_includes(structure):
    breaches = []
    for entry in structure.interfaces:
        target = os.path.join(ROOT, entry)
        if os.path.isdir(target):
            # A package's sub-folders (its roles) belong to it; its tests do not.
            sources = []
            for directory, subfolders, files in os.walk(target):
                subfolders[:] = sorted(d for d in subfolders if d not in ("tests", "testsupport"))
                sources += [os.path.relpath(os.path.join(directory, n), target)
                            for n in sorted(files) if n.endswith(".cpp")]
        elif os.path.isfile(target):
            source = os.path.splitext(target)[0] + ".cpp"
            sources = [os.path.basename(source)] if os.path.exists(source) else []
        else:
            breaches.append(f"{TABLE}: interface '{entry}' does not exist")
            continue
        for source in sources:
            breaches.append(f"{entry}: interface is not header-only ({source})")
    for path in project_files(structure):
        folder = structure.folder_of(path)
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as code:
            for number, line in enumerate(code, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                other = header.split("/", 1)[0]
                # A header built into an earlier folder's library counts as that folder's code.
                owner = structure.folder_of(header)
                if other not in structure.allowed or owner == folder:
                    continue
                if structure.may_include(folder, owner) or structure.is_interface(header):
                    continue
                breaches.append(f"{path}:{number}: {folder} may not include \"{header}\"")
    return breaches


def package_folders(structure, root):
    """Every package folder, as '<top folder>/<code>': a folder right below a top folder of the
    table that holds code, tests/ and testsupport/ aside."""
    found = set()
    for top in sorted(set(structure.allowed) - NOT_PACKAGES):
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for name in sorted(os.listdir(base)):
            folder = os.path.join(base, name)
            if name in ("tests", "testsupport") or not os.path.isdir(folder):
                continue
            if any(f.endswith(SOURCE_SUFFIXES) for _, _, files in os.walk(folder) for f in files):
                found.add(f"{top}/{name}")
    return found


def check_packages(structure, root=ROOT, index=PACKAGES):
    """One line of the package index per package folder, none for a folder that is gone."""
    where = os.path.relpath(index, root)
    listed = {}
    breaches = []
    try:
        with open(index, encoding="utf-8") as text:
            lines = text.readlines()
    except OSError as error:
        return [f"{where}: cannot be read ({error.strerror})"]
    for number, line in enumerate(lines, 1):
        match = PACKAGE_LINE.match(line)
        if not match:
            continue
        folder = f"{match.group(2)}/{match.group(1)}"
        if folder in listed:
            breaches.append(f"{where}:{number}: '{folder}' has a line already (line {listed[folder]})")
        listed.setdefault(folder, number)
    folders = package_folders(structure, root)
    for folder in sorted(folders - set(listed)):
        breaches.append(f"{where}: package folder '{folder}' has no line")
    for folder in sorted(set(listed) - folders):
        breaches.append(f"{where}:{listed[folder]}: '{folder}' is no package folder of the tree")
    return breaches


def defined_tests(root):
    """(suite, name) of every GoogleTest test in the tree's test sources."""
    tests = set()
    for folder, _, files in os.walk(root):
        if "/build" in folder.replace(os.sep, "/") or "/.git" in folder:
            continue
        for name in files:
            if not name.endswith(".cpp") or "test" not in name.lower():
                continue
            try:
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as text:
                    tests.update(TEST_DEFINITION.findall(text.read()))
            except OSError:
                continue
    return tests


def check_bounds(root=ROOT, guide=GUIDE):
    """Each row of the bounded-resources tables names an existing test or says it is not driven."""
    where = os.path.relpath(guide, root)
    try:
        with open(guide, encoding="utf-8") as text:
            lines = text.readlines()
    except OSError as error:
        return [f"{where}: cannot be read ({error.strerror})"]
    tests = defined_tests(root)
    breaches = []
    inside = False
    for number, line in enumerate(lines, 1):
        if line.startswith("## "):
            inside = line.startswith(BOUNDS_HEADING)
            continue
        if not inside or not line.startswith("|") or line.startswith("|---") or line.startswith("| Entry"):
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        last = cells[-1] if cells else ""
        named = NAMED_TEST.findall(last)
        if not named and "row `" not in last and "not driven" not in last:
            breaches.append(f"{where}:{number}: the row names no test")
        for suite, name, cut in named:
            if not any(s == suite and (n.startswith(name) if cut else n == name) for s, n in tests):
                breaches.append(f"{where}:{number}: no test {suite}.{name}{cut}")
    return breaches


def symbols(library):
    """(defined, undefined) global symbols of a static library."""
    result = subprocess.run(["nm", "-P", "-g", library], capture_output=True, text=True, check=True)
    defined, undefined = set(), set()
    for line in result.stdout.splitlines():
        fields = line.split()
        if len(fields) < 2 or line.endswith(":"):
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            undefined.add(name)
        elif kind not in ("w", "v"):
            defined.add(name)
    return defined, undefined


def check_links(structure, arguments):
    # Folders built into one library (the core) form one group.
    groups = {}
    for argument in arguments:
        folder, _, library = argument.partition("=")
        groups.setdefault(os.path.realpath(library), []).append(folder)
    tables = {}
    for library, folders in groups.items():
        defined, undefined = symbols(library)
        below = set().union(*(structure.closure(f) for f in folders)) - set(folders)
        tables["+".join(folders)] = (defined, undefined - defined, set(folders), below)
    breaches = []
    for name, (_, undefined, _, below) in sorted(tables.items()):
        lower = [d for d, _, folders, _ in tables.values() if folders <= below]
        for symbol in sorted(undefined):
            if any(symbol in defined for defined in lower):
                continue
            owners = sorted(n for n, (d, _, _, _) in tables.items() if symbol in d and n != name)
            if owners:
                breaches.append(f"{name} needs {symbol} from {', '.join(owners)}")
    return breaches


def main(argv):
    if len(argv) < 2 or argv[1] not in ("includes", "links", "packages", "bounds"):
        sys.exit(__doc__)
    if argv[1] == "bounds":
        breaches = check_bounds()
        for breach in breaches:
            print(breach)
        return 1 if breaches else 0
    structure = Structure(TABLE)
    if argv[1] == "includes":
        breaches = check_includes(structure)
    elif argv[1] == "packages":
        breaches = check_packages(structure)
    else:
        breaches = check_links(structure, argv[2:])
    for breach in breaches:
        print(breach)
    if breaches:
        table = PACKAGES if argv[1] == "packages" else TABLE
        print(f"{len(breaches)} breach(es) of the structure in {os.path.relpath(table, ROOT)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
