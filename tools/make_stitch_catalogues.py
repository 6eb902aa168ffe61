#!/usr/bin/env python3
"""Turns the factory stitch tables (data/Stitches<Catalogue>.txt) into the stored combinations of
the internal drive's stitch folders: per stitch an "ElementTreePacker" import object of the
catalogue's class, V/Import/<Catalogue><N>.xml (XMLENV), and the folder's child list
V/Import/INTERN_SEW_STITCHES<F>.xml with one catalogue entry per stitch. A stitch's object id N,
the KVD_PERSISTENT_OBJECT_ID of its entry, is the id of its pattern: the sewing UI finds a stitch
again by that id alone over all catalogues, so no two factory stitches share one.

The folders of the user's own stitches, "MyCombination" and "Personal", get a few stored entries
of their own made from the factory stitches (STORED), so that a fresh machine shows entries in
their lists: V/Import/<Folder><N>.xml and the folder's child list.

    tools/make_stitch_catalogues.py            writes the import objects into data/V/Import
    tools/make_stitch_catalogues.py --check    exits with 1 when they are missing or out of date

A table that breaks the rules of a factory stitch (see data/StitchesPractical.txt), names a
parameter the dictionary lacks or a catalogue the class catalog lacks is refused (exit code 2)."""
import argparse
import base64
import pathlib
import re
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_parameter_sets import (BOOL, FLOAT, LONG, ROOT, TableError, parse, read_class_ids,  # noqa: E402
                                 read_dictionary, table_lines, value_text)

IMPORT = ROOT / "data" / "V" / "Import"
CATALOG = ROOT / "data" / "V" / "EmulatorTolvane300_V32.30.50_1.xml"
# The catalogues with factory stitches: the folder id of each (its child list's object id, from
# INTERN_SEW_STITCHES2.xml) and the first object id of its patterns in the class "Pattern". Each
# catalogue has a block of PATTERNS_PER_CATALOGUE ids from there; a stitch's stored combination
# takes the id of its pattern as its own object id, so the ids of the factory stitches differ
# across the catalogues too, and the catalogue's class hands out ids only above its block.
CATALOGUES = {"Practical": (9, 101), "Buttonhole": (6, 201), "Decorative": (7, 301), "Utility": (13, 401)}
PATTERNS_PER_CATALOGUE = 100
# The first id the class "Pattern" hands out: the factory patterns' ids lie below it.
FIRST_FREE_PATTERN_ID = 1000
NEEDLE_SWING = 4.5
PATTERN_RULES = {"SEW_PATTERN_TYPE", "SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE", "SEW_MAX_SPEED", "SEW_BALANCE_X",
                 "SEW_PATTERN_SCALE_X", "SEW_PATTERN_SCALE_Y", "SEW_PATTERN_OFFSET_X"}
# The pattern's own scale and offset, which the processor needs of every pattern of a combination
# (a pattern without them gains them there with a warning each): as it would add them.
COMBINATION_SCALES = {"SEW_PATTERN_SCALE_X": [1.0, 0.0, 100.0], "SEW_PATTERN_SCALE_Y": [1.0, 0.0, 100.0],
                      "SEW_PATTERN_OFFSET_X": [0.0, -1.0, 1.0]}
# The balance a user or the PC sets reaches a stitch only through its own SEW_BALANCE_X, in the
# range the element defaults give the balance.
BALANCE_RANGE = [-0.5, 0.5]
# The catalogue whose stitches the stitch manager loads by their pattern type (see
# data/StitchesUtility.txt): each of these types once.
UTILITY = "Utility"
UTILITY_TYPES = {31, 37, 38, 39, 43, 44, 48, 49, 50}
UTILITY_PATTERN_RULES = {"SEW_PATTERN_TYPE", "SEW_BREAK_AT_END", "SEW_MAX_SPEED"}
CONNECTING_STITCH = 44
# The first action of every segment: X, Y and the fabric feed X all 0.
START_POINT = [0.0, 0.0, 0.0]
SEGMENT_RULES = {"SEW_SEGMENT_SCALE_X", "SEW_SEGMENT_SCALE_Y", "SEW_SEGMENT_OFFSET_X"}
ENTRY_OBJECT_ID, ENTRY_READ_ONLY, ENTRY_PATTERN_TYPE, ENTRY_NUMBER = 45, 78, 59, 43
# SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE on the catalogue entry, as the stitch itself has it:
# in combination mode the sewing UI enables only the entries that carry it true, so a stitch
# allowed in a combination can be touched there, and one without it is shown not allowed.
ENTRY_ALLOWED_IN_COMBINATION = 116
# KVD_THUMBNAIL (a byte array): the catalogue button's picture of the stitch, drawn from its own
# stitch points by stitch_picture. Its size fits the smallest stitch button (50 x 68, the number in
# its top right corner); white is the buttons' transparent colour, so the button shows through.
ENTRY_THUMBNAIL, BYTES = 44, 8
THUMBNAIL_SIZE = (40, 44)
THUMBNAIL_MARGIN = 3
THUMBNAIL_INK = (0x30, 0x30, 0x30)
# About how many stitches the picture shows of a segment that runs until it is changed or the seam
# ends: its passes repeat until then (at least one pass, at most ten, as the stitch preview draws).
THUMBNAIL_ENDLESS_STITCHES = 12
THUMBNAIL_MAX_PASSES = 10
# The pattern number (SEW_COMBINATION_NUMBER) of each catalogue's first stitch, by which a user
# selects a stitch; the numbers count on in the table's order and never meet another catalogue's.
# The utility stitches have none: the stitch manager finds them by their type.
FIRST_NUMBERS = {"Practical": 1, "Buttonhole": 51, "Decorative": 101}
NUMBERS_PER_CATALOGUE = 50
# The stored entries of the user's folders on a fresh machine: per folder its folder id and its
# entries, each a name (the number the device would give it) and the factory stitches of its
# combination as (catalogue, title). A personal pattern is one stitch. Their patterns take ids of
# their own, from STORED_FIRST_PATTERN_ID on (below the ids the class "Pattern" hands out), so
# that deleting a stored entry never deletes a factory stitch's pattern.
STORED = {
    "MyCombination": (11, [("1", [("Practical", "Straight stitch"), ("Practical", "Zigzag"),
                                  ("Practical", "Straight stitch")]),
                           ("2", [("Practical", "Serpentine"), ("Decorative", "Satin")])]),
    "Personal": (10, [("1", [("Practical", "3-step zigzag")])]),
}
STORED_FIRST_PATTERN_ID = 901


def read_stitches(path, dictionary):
    stitches = []
    element = None
    for where, line in table_lines(path):
        header = re.fullmatch(r"\[([^\]<>&\"]+)\]", line)
        if header:
            element = {"title": header.group(1).strip(), "properties": [], "segments": [], "where": where}
            stitches.append(element)
            continue
        if not stitches:
            raise TableError(f"{where}: a line before the first stitch")
        stitch = stitches[-1]
        fields = line.split()
        if fields[0] == "segment":
            title = line[len("segment"):].strip()
            if not title or re.search(r"[<>&\"]", title):
                raise TableError(f"{where}: expected segment TITLE")
            element = {"title": title, "properties": [], "actions": [], "where": where}
            stitch["segments"].append(element)
        elif fields[0] == "action":
            if element is stitch or len(fields) not in (3, 4):
                raise TableError(f"{where}: expected action X Y [FFX] inside a segment")
            values = [parse(value, FLOAT, f"{where}: action") for value in fields[1:]]
            # A missing fabric feed X is 0.
            element["actions"].append(values + [0.0] * (3 - len(values)))
        else:
            name = fields[0]
            if name not in dictionary:
                raise TableError(f"{where}: the dictionary has no parameter {name}")
            pid, ptype = dictionary[name]
            if ptype not in (BOOL, LONG, FLOAT) or len(fields) not in (2, 4):
                raise TableError(f"{where}: expected NAME DEFAULT [MIN MAX] of a boolean, long or float parameter")
            if any(name == other[0] for other in element["properties"]):
                raise TableError(f"{where}: {name} appears twice")
            values = [parse(value, ptype, f"{where}: {name}") for value in fields[1:]]
            if len(values) == 3 and not values[1] <= values[0] <= values[2]:
                raise TableError(f"{where}: the default of {name} lies outside its limits")
            element["properties"].append((name, pid, ptype, values))
    return stitches


def check_stitch(stitch, utility=False):
    where = stitch["where"]
    names = {name: values for name, _, _, values in stitch["properties"]}
    for name in sorted((UTILITY_PATTERN_RULES if utility else PATTERN_RULES) - names.keys()):
        raise TableError(f"{where}: the stitch lacks {name}")
    if utility:
        check_utility_stitch(stitch, names)
    else:
        if names["SEW_PATTERN_TYPE"][0] != 4:
            raise TableError(f"{where}: a factory stitch is plain (SEW_PATTERN_TYPE 4)")
        if names["SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE"][0] != 1:
            raise TableError(f"{where}: a factory stitch is allowed in combination mode")
        if len(names["SEW_BALANCE_X"]) != 3 or names["SEW_BALANCE_X"][1:] != BALANCE_RANGE:
            raise TableError(f"{where}: SEW_BALANCE_X has the range -0.5 to 0.5")
        for name, values in COMBINATION_SCALES.items():
            if names[name] != values:
                raise TableError(f"{where}: {name} is " + " ".join(str(value) for value in values))
    if not stitch["segments"]:
        raise TableError(f"{where}: the stitch has no segment")
    for segment in stitch["segments"]:
        where = segment["where"]
        names = {name: values for name, _, _, values in segment["properties"]}
        for name in sorted(SEGMENT_RULES - names.keys()):
            raise TableError(f"{where}: the segment lacks {name}")
        for name in ("SEW_SEGMENT_SCALE_X", "SEW_SEGMENT_SCALE_Y"):
            if len(names[name]) != 3 or names[name][1:] != [0.0, 100.0]:
                raise TableError(f"{where}: {name} has the range 0 to 100")
        if "SEW_SEGMENT_REPEAT_COUNT" not in names and "SEW_SEGMENT_CHANGE" not in names:
            raise TableError(f"{where}: the segment has neither a repeat count nor SEW_SEGMENT_CHANGE")
        if utility and names.get("SEW_SEGMENT_REPEAT_COUNT", [0])[0] < 1:
            raise TableError(f"{where}: a utility segment has a repeat count of 1 or more")
        # The processor only opens a segment with its first action (and a compiled run only starts
        # there): the stitches are the actions after it, so it is the start point where the segment
        # before ended.
        if len(segment["actions"]) < 2:
            raise TableError(f"{where}: a segment has at least two actions, its start point and a stitch")
        if segment["actions"][0] != START_POINT:
            raise TableError(f"{where}: a segment begins with its start point, action 0.0 0.0")
        position = 0.0
        for x, _, _ in segment["actions"]:
            position += x
            if abs(position) > NEEDLE_SWING + 1e-9:
                raise TableError(f"{where}: the needle leaves -{NEEDLE_SWING} to {NEEDLE_SWING}")
        if abs(position) > 1e-6:
            raise TableError(f"{where}: the X steps sum to {position:g}, not 0")


def check_utility_stitch(stitch, names):
    where = stitch["where"]
    pattern_type = names["SEW_PATTERN_TYPE"][0]
    if pattern_type not in UTILITY_TYPES:
        raise TableError(f"{where}: SEW_PATTERN_TYPE {pattern_type} is no utility type")
    if pattern_type == CONNECTING_STITCH:
        if "SEW_PATTERN_ORIENTATION_ANGLE" not in names:
            raise TableError(f"{where}: the connecting stitch lacks SEW_PATTERN_ORIENTATION_ANGLE")
        first = stitch["segments"][0]["properties"] if stitch["segments"] else []
        if not any(name == "SEW_MM_COUNTER_AMOUNT" for name, _, _, _ in first):
            raise TableError(f"{where}: the connecting stitch's first segment lacks SEW_MM_COUNTER_AMOUNT")


def stitch_points(stitch):
    """The needle's penetration points of the stitch, (x, y) in mm from its start: a segment as
    often as its repeat count says, one that runs until it is changed or the seam ends as often as
    makes about THUMBNAIL_ENDLESS_STITCHES stitches."""
    x, y = 0.0, 0.0
    points = [(x, y)]
    for segment in stitch["segments"]:
        names = {name: values for name, _, _, values in segment["properties"]}
        passes = names.get("SEW_SEGMENT_REPEAT_COUNT", [0])[0]
        stitches = len(segment["actions"]) - 1
        if "SEW_SEGMENT_CHANGE" in names or passes < 1:
            passes = min(THUMBNAIL_MAX_PASSES, max(1, round(THUMBNAIL_ENDLESS_STITCHES / stitches)))
        for _ in range(passes):
            for dx, dy, _ in segment["actions"][1:]:
                x, y = x + dx, y + dy
                points.append((x, y))
    return points


def stitch_picture(stitch):
    """The stitch's catalogue picture: "bmp" and a 24-bit BMP of THUMBNAIL_SIZE, white with the
    seam's stitches as lines between the penetration points, the sewing direction upwards. The
    needle's swing of -4.5 to 4.5 mm spans the picture's width, so that a narrow stitch looks
    narrow; the seam's length spans its height."""
    width, height = THUMBNAIL_SIZE
    points = stitch_points(stitch)
    ys = [y for _, y in points]
    low, high = min(ys), max(ys)
    inner_w, inner_h = width - 2 * THUMBNAIL_MARGIN, height - 2 * THUMBNAIL_MARGIN
    scale_x = inner_w / (2 * NEEDLE_SWING)
    scale_y = inner_h / (high - low) if high > low else 0.0
    centre_y = (high + low) / 2

    def pixel(point):
        return width / 2 + point[0] * scale_x, height / 2 - (point[1] - centre_y) * scale_y

    image = [[(0xFF, 0xFF, 0xFF)] * width for _ in range(height)]

    def plot(px, py):
        ix, iy = int(px), int(py)
        for cx, cy in ((ix, iy), (ix - 1, iy)):
            if 0 <= cx < width and 0 <= cy < height:
                image[cy][cx] = THUMBNAIL_INK

    for start, end in zip(points, points[1:]):
        (x0, y0), (x1, y1) = pixel(start), pixel(end)
        steps = max(1, int(max(abs(x1 - x0), abs(y1 - y0)) * 2))
        for k in range(steps + 1):
            plot(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps)
    row_bytes = (3 * width + 3) & ~3
    pixels = b"".join(bytes(channel for r, g, b in row for channel in (b, g, r)).ljust(row_bytes, b"\0")
                      for row in reversed(image))
    offset = 54
    header = b"BM" + struct.pack("<IIIIiiHHIIiiII", offset + len(pixels), 0, offset, 40, width, height, 1, 24, 0,
                                 len(pixels), 2835, 2835, 0, 0)
    return b"bmp" + header + pixels


def thumbnail_entry(stitch):
    """The KVD_THUMBNAIL property of the stitch's catalogue entry."""
    return ("KVD_THUMBNAIL", ENTRY_THUMBNAIL, BYTES, [base64.b64encode(stitch_picture(stitch)).decode()])


def pattern_type(stitch):
    return next(values[0] for name, _, _, values in stitch["properties"] if name == "SEW_PATTERN_TYPE")


def combination_entry(stitch):
    """The entry's SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE, copied from the stitch; none when the
    stitch has none (the utility stitches, which no catalogue list shows)."""
    name = "SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE"
    found = [values[0] for other, _, _, values in stitch["properties"] if other == name]
    return [(name, ENTRY_ALLOWED_IN_COMBINATION, BOOL, found)] if found else []


def property_set(properties, indent=""):
    lines = ['<Property v="ParameterSet">', "<Content>"]
    for _, pid, ptype, values in sorted(properties, key=lambda row: row[1]):
        lines += ['<Element v="Parameter">', f"<ID>{pid} </ID>"]
        if len(values) == 3:
            lines += [f"<Min>{value_text(values[1], ptype)}</Min>", f"<Max>{value_text(values[2], ptype)}</Max>"]
        # A byte array is stored as its Base64 text in quotes.
        default = f'"{values[0]}"' if ptype == BYTES else value_text(values[0], ptype)
        lines += [f"<Def>{default}</Def>", "</Element>"]
    return lines + ["</Content>", "</Property>"]


def combination_document(comment, combination_id, title, patterns):
    """A stored combination of the patterns, each (pattern id, stitch), in their order."""
    lines = [
        "<root>",
        f"<!-- {comment} -->",
        f'<ElementTreePacker ID="{combination_id}">',
        '<Combination v="Combination">',
        f"<Title>{title}</Title>",
        "</Combination>",
        "<PatternReference>",
    ]
    for pattern_id, _ in patterns:
        lines += ['<Element v="PatternReference">', "<Alias>Pattern</Alias>", f"<ObjectId>{pattern_id} </ObjectId>",
                  "</Element>"]
    lines += ["</PatternReference>"]
    for pattern_id, stitch in patterns:
        lines += [f'<Pattern ID="{pattern_id}">', f"<Title>{stitch['title']}</Title>"]
        lines += property_set(stitch["properties"])
        lines += ["<Child>"]
        for segment in stitch["segments"]:
            lines += ['<Element v="Segment">', f"<Title>{segment['title']}</Title>"]
            lines += property_set(segment["properties"])
            lines += ["<Child>"]
            for x, y, ffx in segment["actions"]:
                lines += ['<Element v="Action">', f"<X>{value_text(x, FLOAT)}</X>", f"<Y>{value_text(y, FLOAT)}</Y>",
                          f"<FFX>{value_text(ffx, FLOAT)}</FFX>", "</Element>"]
            lines += ["</Child>", "</Element>"]
        lines += ["</Child>", "</Pattern>"]
    lines += ["<UserProperties>"]
    # One empty settings item per element that is no stitch point: the combination, each pattern
    # and its segments.
    lines += ["<dummy>", "</dummy>"] * (1 + sum(1 + len(stitch["segments"]) for _, stitch in patterns))
    lines += ["</UserProperties>", "</ElementTreePacker>", "</root>", ""]
    return "\r\n".join(lines)


def stitch_document(catalogue, combination_id, pattern_id, stitch):
    comment = (f"The factory stitch \"{stitch['title']}\" of the catalogue \"{catalogue}\", made by "
               f"tools/make_stitch_catalogues.py from data/Stitches{catalogue}.txt: do not edit.")
    return combination_document(comment, combination_id, stitch["title"], [(pattern_id, stitch)])


def object_id(catalogue, number):
    """The id of the pattern of the catalogue's stitch number (1 and up in the table's order), and
    the object id of its stored combination: unique across all factory catalogues."""
    return CATALOGUES[catalogue][1] + number - 1


def folder_document(catalogue, folder_id, stitches):
    lines = [
        "<root>",
        f"<!-- The child list of the folder {catalogue}: its factory stitches, made by "
        f"tools/make_stitch_catalogues.py from data/Stitches{catalogue}.txt: do not edit. -->",
        f'<INTERN_SEW_STITCHES ID="{folder_id}">',
        "<FolderEntries>",
    ]
    for number, stitch in enumerate(stitches, 1):
        entry = [("KVD_PERSISTENT_OBJECT_ID", ENTRY_OBJECT_ID, LONG, [object_id(catalogue, number)]),
                 ("SEW_PATTERN_TYPE", ENTRY_PATTERN_TYPE, LONG, [pattern_type(stitch)]),
                 ("KVD_CATALOG_IS_READ_ONLY", ENTRY_READ_ONLY, BOOL, [1])] + combination_entry(stitch)
        if catalogue in FIRST_NUMBERS:
            entry.append(("SEW_COMBINATION_NUMBER", ENTRY_NUMBER, LONG, [FIRST_NUMBERS[catalogue] + number - 1]))
            entry.append(thumbnail_entry(stitch))
        properties = property_set(entry)
        properties[0] = '<Properties v="ParameterSet">'
        properties[-1] = "</Properties>"
        lines += ['<Element v="CatalogEntry">', f"<Name>\"{stitch['title']}\"</Name>"] + properties + ["</Element>"]
    lines += ["</FolderEntries>", "</INTERN_SEW_STITCHES>", "</root>", ""]
    return "\r\n".join(lines)


def stored_folder_document(folder, folder_id, entries):
    """The child list of a user's folder: one entry per stored combination, entries given as
    (name, properties)."""
    lines = [
        "<root>",
        f"<!-- The child list of the folder {folder}: the entries a fresh machine holds, made by "
        "tools/make_stitch_catalogues.py from the factory stitches: do not edit. -->",
        f'<INTERN_SEW_STITCHES ID="{folder_id}">',
        "<FolderEntries>",
    ]
    for name, entry in entries:
        properties = property_set(entry)
        properties[0] = '<Properties v="ParameterSet">'
        properties[-1] = "</Properties>"
        lines += ['<Element v="CatalogEntry">', f'<Name>"{name}"</Name>'] + properties + ["</Element>"]
    lines += ["</FolderEntries>", "</INTERN_SEW_STITCHES>", "</root>", ""]
    return "\r\n".join(lines)


def stored_outputs(tables):
    """The user's folders' factory entries from the stitches of the catalogues' tables, given as
    {catalogue: stitches}."""
    outputs = {}
    pattern_id = STORED_FIRST_PATTERN_ID
    for folder, (folder_id, entries) in STORED.items():
        listed = []
        for object_number, (name, picks) in enumerate(entries, 1):
            if object_number >= next_object_id(folder):
                raise TableError(f"the class {folder} hands out the object id {object_number} of a factory entry")
            patterns = []
            for catalogue, title in picks:
                found = [stitch for stitch in tables[catalogue] if stitch["title"] == title]
                if not found:
                    raise TableError(f"{folder} {name}: no factory stitch {title} in {catalogue}")
                if len(picks) > 1 and ("SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE", 1) not in [
                        (row[0], row[3][0]) for row in found[0]["properties"]]:
                    raise TableError(f"{folder} {name}: {title} is not allowed in a combination")
                patterns.append((pattern_id, found[0]))
                pattern_id += 1
            if pattern_id > FIRST_FREE_PATTERN_ID:
                raise TableError("the stored entries' patterns take ids the class Pattern hands out")
            title = " + ".join(title for _, title in picks)
            comment = (f"The stored entry \"{name}\" of the folder \"{folder}\" on a fresh machine ({title}), made "
                       "by tools/make_stitch_catalogues.py from the factory stitches: do not edit.")
            outputs[IMPORT / f"{folder}{object_number}.xml"] = combination_document(comment, object_number, title,
                                                                                    patterns)
            entry = [("KVD_PERSISTENT_OBJECT_ID", ENTRY_OBJECT_ID, LONG, [object_number])]
            if len(picks) == 1:
                # A personal pattern keeps the type and number of the stitch it was made from.
                catalogue, _ = picks[0]
                stitch = patterns[0][1]
                entry.append(("SEW_PATTERN_TYPE", ENTRY_PATTERN_TYPE, LONG, [pattern_type(stitch)]))
                entry += combination_entry(stitch)
                if catalogue in FIRST_NUMBERS:
                    number = tables[catalogue].index(stitch) + 1
                    entry.append(("SEW_COMBINATION_NUMBER", ENTRY_NUMBER, LONG,
                                  [FIRST_NUMBERS[catalogue] + number - 1]))
                    entry.append(thumbnail_entry(stitch))
            listed.append((name, entry))
        outputs[IMPORT / f"INTERN_SEW_STITCHES{folder_id}.xml"] = stored_folder_document(folder, folder_id, listed)
    return outputs


def next_object_id(class_name):
    text = CATALOG.read_text()
    found = re.search(r'<Name>"' + re.escape(class_name) + r'"</Name>.*?<nextObjIds>\s*<e>(\d+) </e>', text, re.S)
    if found is None:
        raise TableError(f"the class catalog has no class {class_name}")
    return int(found.group(1))


def build_outputs():
    dictionary = read_dictionary()
    class_ids = read_class_ids()
    outputs = {}
    tables = {}
    if next_object_id("Pattern") < FIRST_FREE_PATTERN_ID:
        raise TableError(f"the class Pattern hands out ids below {FIRST_FREE_PATTERN_ID}")
    for catalogue, (folder_id, first_pattern_id) in CATALOGUES.items():
        table = ROOT / "data" / f"Stitches{catalogue}.txt"
        if catalogue not in class_ids:
            raise TableError(f"the class catalog has no class {catalogue}")
        stitches = read_stitches(table, dictionary)
        tables[catalogue] = stitches
        titles = [stitch["title"] for stitch in stitches]
        if len(set(titles)) != len(titles):
            raise TableError(f"{table.name}: two stitches of one title")
        if catalogue == UTILITY:
            types = sorted(pattern_type(stitch) for stitch in stitches
                           if any(name == "SEW_PATTERN_TYPE" for name, _, _, _ in stitch["properties"]))
            if types != sorted(UTILITY_TYPES):
                raise TableError(f"{table.name}: the pattern types are {types}, not each utility type once")
        if catalogue in FIRST_NUMBERS and len(stitches) > NUMBERS_PER_CATALOGUE:
            raise TableError(f"{table.name}: more stitches than pattern numbers")
        if next_object_id(catalogue) < first_pattern_id + PATTERNS_PER_CATALOGUE:
            raise TableError(f"the class {catalogue} hands out object ids of its factory stitches' block")
        for number, stitch in enumerate(stitches, 1):
            check_stitch(stitch, catalogue == UTILITY)
            pattern_id = object_id(catalogue, number)
            if pattern_id >= FIRST_FREE_PATTERN_ID or pattern_id >= first_pattern_id + PATTERNS_PER_CATALOGUE:
                raise TableError(f"{table.name}: too many stitches")
            outputs[IMPORT / f"{catalogue}{pattern_id}.xml"] = stitch_document(catalogue, pattern_id, pattern_id,
                                                                               stitch)
        outputs[IMPORT / f"INTERN_SEW_STITCHES{folder_id}.xml"] = folder_document(catalogue, folder_id, stitches)
    outputs.update(stored_outputs(tables))
    return outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check that the import objects are up to date")
    arguments = parser.parse_args()
    try:
        outputs = build_outputs()
    except TableError as error:
        print(f"make_stitch_catalogues: {error}", file=sys.stderr)
        return 2
    stale = [path for path, text in outputs.items() if not path.exists() or path.read_bytes() != text.encode()]
    # Import objects of a catalogue that no stitch of its table makes any more.
    leftovers = [path for catalogue in list(CATALOGUES) + list(STORED) for path in IMPORT.glob(f"{catalogue}[0-9]*.xml")
                 if path not in outputs]
    if arguments.check:
        for path in stale + leftovers:
            print(f"make_stitch_catalogues: {path.relative_to(ROOT)} is missing, out of date or left over; "
                  "run tools/make_stitch_catalogues.py", file=sys.stderr)
        return 1 if stale or leftovers else 0
    for path in stale:
        path.write_bytes(outputs[path].encode())
    for path in leftovers:
        path.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
