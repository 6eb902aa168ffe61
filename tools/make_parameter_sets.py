#!/usr/bin/env python3
"""Turns the factory table of the public parameter sets (data/ParameterSetDefaults.txt) into the
"ParameterSet" import objects of the internal drive, V/Import/ParameterSet<N>.xml (XMLENV), N
being the class id of the set's class in the factory class catalog.

    tools/make_parameter_sets.py            writes the import objects into data/V/Import
    tools/make_parameter_sets.py --check    exits with 1 when they are missing or out of date

A name the dictionary lacks, a set the catalog lacks, a value of the wrong form or a limit that
does not hold the default is an error of the table (exit code 2)."""
import argparse
import math
import pathlib
import re
import sys

from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "data" / "ParameterSetDefaults.txt"
CATALOG = ROOT / "data" / "V" / "EmulatorTolvane300_V32.30.50_1.xml"
DICTIONARY = ROOT / "parameters" / "PARI" / "ParamInfoTable.inc"
IMPORT = ROOT / "data" / "V" / "Import"
BOOL, LONG, FLOAT, STRING = 1, 2, 3, 4
DOUBLE_VECTOR, STRING_VECTOR = 6, 7
# The first object id that the catalog hands out for new "ParameterSet" objects: the factory
# objects' ids (class ids) must lie below it.
FIRST_FREE_SET_ID = 1000


class TableError(Exception):
    pass


def read_dictionary():
    rows = re.findall(r'\{(\d+), 0x[0-9A-Fa-f]+, "([A-Z0-9_]+)", (\d)\}', DICTIONARY.read_text())
    return {name: (int(pid), int(ptype)) for pid, name, ptype in rows}


def read_class_ids():
    text = CATALOG.read_text()
    return {name: int(cid) for cid, name in re.findall(r'<ClsId>(\d+) </ClsId>\s*<Name>"([^"]+)"</Name>', text)}


def table_lines(path):
    """The lines of a table that hold something, without their comments, each with its place."""
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if line:
            yield f"{path.name}:{number}", line


def read_table(dictionary):
    sets = {}
    current = None
    for where, line in table_lines(TABLE):
        header = re.fullmatch(r"\[([A-Za-z0-9_]+)\]", line)
        if header:
            current = header.group(1)
            if current in sets:
                raise TableError(f"{where}: the set {current} appears twice")
            sets[current] = []
            continue
        if current is None:
            raise TableError(f"{where}: a parameter before the first set")
        fields = line.split()
        name = fields[0]
        if name not in dictionary:
            raise TableError(f"{where}: the dictionary has no parameter {name}")
        pid, ptype = dictionary[name]
        if len(fields) == 1 and ptype not in (STRING_VECTOR, DOUBLE_VECTOR):
            pass  # the name alone: the set holds the parameter without any value
        elif ptype == STRING:
            # A text is one quoted default, spaces allowed, without limits.
            text = re.fullmatch(r'\S+\s+"([^"\\<>&]*)"', line)
            if text is None:
                raise TableError(f"{where}: expected NAME \"TEXT\" for the text parameter {name}")
            fields = [name, text.group(1)]
        elif ptype == STRING_VECTOR:
            # A list of texts is its quoted members, none or more, without limits.
            members = re.fullmatch(r'\S+((?:\s+"[^"\\<>&]*")*)', line)
            if members is None:
                raise TableError(f"{where}: expected NAME \"TEXT\" ... for the list parameter {name}")
            fields = [name, re.findall(r'"([^"]*)"', members.group(1))]
        elif ptype == DOUBLE_VECTOR:
            # A list of decimal numbers is its members, none or more, without limits.
            fields = [name, [parse(member, FLOAT, f"{where}: {name}") for member in fields[1:]]]
        elif len(fields) not in (2, 4):
            raise TableError(f"{where}: expected NAME DEFAULT [MIN MAX]")
        if any(pid == other[0] for other in sets[current]):
            raise TableError(f"{where}: {name} appears twice in {current}")
        values = [parse(value, ptype, f"{where}: {name}") for value in fields[1:]]
        if len(values) == 3 and not values[1] <= values[0] <= values[2]:
            raise TableError(f"{where}: the default of {name} lies outside its limits")
        sets[current].append((pid, ptype, values))
    return sets


def parse(text, ptype, where):
    if ptype in (STRING, STRING_VECTOR, DOUBLE_VECTOR):
        return text
    try:
        if ptype == BOOL:
            if text not in ("0", "1"):
                raise ValueError
            return int(text)
        if ptype == LONG:
            value = int(text)
            if not -2**31 <= value < 2**31:
                raise ValueError
            return value
        if ptype == FLOAT:
            value = float(text)
            if not math.isfinite(value):
                raise ValueError
            return value
    except ValueError:
        raise TableError(f"{where}: {text!r} is not a value of its type") from None
    raise TableError(f"{where}: only boolean, long, float, text, text-list and decimal-list parameters can be "
                     "given here")


def value_text(value, ptype):
    if ptype == DOUBLE_VECTOR:
        return "".join(f"<e>{value_text(member, FLOAT)}</e>" for member in value)
    if ptype == STRING_VECTOR:
        return "".join(f'<e>"{member}"</e>' for member in value)
    if ptype == STRING:
        return f'"{value}"'
    if ptype == FLOAT:
        # The C run-time's "%e" with its three-digit exponent, as the machine writes floats.
        mantissa, exponent = f"{value:.6e}".split("e")
        return f"{mantissa}e{exponent[0]}{int(exponent[1:]):03d} "
    return f"{value} "


def document(set_name, class_id, parameters):
    lines = [
        "<root>",
        f"<!-- The factory definitions of the parameter set \"{set_name}\", made by "
        "tools/make_parameter_sets.py from data/ParameterSetDefaults.txt: do not edit. -->",
        f'<ParameterSet ID="{class_id}">',
        "<Content>",
    ]
    for pid, ptype, values in sorted(parameters):
        lines += ['<Element v="Parameter">', f"<ID>{pid} </ID>"]
        if len(values) == 3:
            lines += [f"<Min>{value_text(values[1], ptype)}</Min>", f"<Max>{value_text(values[2], ptype)}</Max>"]
        if values:
            lines.append(f"<Def>{value_text(values[0], ptype)}</Def>")
        lines.append("</Element>")
    lines += ["</Content>", "</ParameterSet>", "</root>", ""]
    return "\r\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check that the import objects are up to date")
    arguments = parser.parse_args()
    try:
        sets = read_table(read_dictionary())
        class_ids = read_class_ids()
        outputs = {}
        for set_name, parameters in sets.items():
            if set_name not in class_ids:
                raise TableError(f"the class catalog has no class {set_name}")
            if class_ids[set_name] >= FIRST_FREE_SET_ID:
                raise TableError(f"the class id of {set_name} is not below {FIRST_FREE_SET_ID}")
            outputs[IMPORT / f"ParameterSet{class_ids[set_name]}.xml"] = document(set_name, class_ids[set_name], parameters)
    except TableError as error:
        print(f"make_parameter_sets: {error}", file=sys.stderr)
        return 2
    return write_or_check(outputs, arguments.check, "make_parameter_sets", ROOT)


if __name__ == "__main__":
    sys.exit(main())
