#!/usr/bin/env python3
"""Turns the factory sample designs (data/Designs.txt, a readable stitch list) and the factory
lettering font (data/FontBlock.txt, readable strokes) into the design files of the internal drive's
design folders and their catalog entries:

    tools/make_designs.py                    writes the folders' child lists into data/V/Import
    tools/make_designs.py --check            exits with 1 when they are missing or out of date
    tools/make_designs.py --files FOLDER     writes the design files below FOLDER (the factory data
                                             set that the build assembles, cmake/KvdFactoryData.cmake),
                                             and the same designs on the embroidery stick EBY_PC_CARD

A design file lies in its folder below V:\\EBY_DATA\\INTERN_EBY_DESIGNS (an EXP stream or a DST
file); its catalog entry, in the folder's child list V/Import/INTERN_EBY_DESIGNS<F>.xml, carries
the threads of its stop layers as colour information (EBY_DESIGN_COLOR_INFORMATION); a font's
entry, in EbyAlphabets' child list, also marks it as a font (EBY_IS_FONT_FILE) and names its
characters in glyph order (EBY_FONT_FILE_SUPPORTED_CHARACTERS). The stick as delivered holds every
sample design too, each beside its colour file (the design's base name with ".inf": the same
colour information), as the stick keeps a design. The same list gives the same bytes.
A list that breaks the rules written at its top is refused (exit code 2)."""
import argparse
import base64
import pathlib
import re
import sys

from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "data" / "Designs.txt"
FONT_TABLE = ROOT / "data" / "FontBlock.txt"
IMPORT = ROOT / "data" / "V" / "Import"
# The design folders with factory designs: the object id of each folder's child list (from
# INTERN_EBY_DESIGNS2.xml and 3.xml) and the folder's place below V:.
FOLDERS = {
    "EmbroideryTestDesigns": (6, "EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryTestDesigns"),
    "Motifs": (8, "EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/Motifs"),
    "MyDesign": (9, "EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/MyDesign"),
}
COLOUR_INFORMATION = 79  # EBY_DESIGN_COLOR_INFORMATION, a byte array
# The embroidery stick's folder in the machine root.
STICK = pathlib.PurePosixPath("EBY_PC_CARD")
# The lettering fonts' folder: the object id of its child list and its place below V:.
FONT_FOLDER = ("EbyAlphabets", 7, "EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/EbyAlphabets")
IS_FONT_FILE = 46  # EBY_IS_FONT_FILE, a boolean
SUPPORTED_CHARACTERS = 145  # EBY_FONT_FILE_SUPPORTED_CHARACTERS, a text
# A font's positions (y upwards from the baseline) and advances, so that every stitch and every
# piece of a jump fits one EXP record.
FONT_POSITION_RANGE = (-40, 160)
NAME = re.compile(r"[A-Za-z0-9_-]+\.(exp|dst)")
TEXT = re.compile(r'"([^"]*)"')
# An EXP record holds a step of -127 to 127 (-128 opens an escape); a DST record one of -121 to
# 121 (1 + 3 + 9 + 27 + 81); a long jump's two signed bytes high * 256 + low, low -128 to 127.
EXP_STEP = 127
DST_STEP = 121
LONG_JUMP_RANGE = (-128 * 256 - 128, 127 * 256 + 127)
# What the colour-information reader takes: a brand of 1 to 79 characters, a description of up to
# 499, a thread number in two bytes and at most 255 records (the count is one byte).
BRAND_LENGTH = (1, 79)
DESCRIPTION_LENGTH = 499
MAX_THREAD_NUMBER = 0xFFFF
MAX_COLOURS = 255
DST_HEADER_SIZE = 512

EXP_ESCAPE = 0x80
EXP_COLOUR_CHANGE = 0x01
EXP_JUMP = 0x02
EXP_SPECIAL = 0x80
EXP_TRIM = 0x07
EXP_LONG_JUMP = 0x82
EXP_END = 0x81

DST_JUMP = 0x80
DST_COLOUR_CHANGE = 0xC0
DST_END = bytes([0x00, 0x00, 0xF3])
# Bits 1 and 0 of a record's third byte, which no reader looks at, set in every record.
DST_SET_BITS = 0x03
# The bit of each power of three in the three bytes, for x and y: (byte, +bit, -bit).
DST_X_BITS = {1: (0, 0x01, 0x02), 3: (1, 0x01, 0x02), 9: (0, 0x04, 0x08), 27: (1, 0x04, 0x08), 81: (2, 0x04, 0x08)}
DST_Y_BITS = {1: (0, 0x80, 0x40), 3: (1, 0x80, 0x40), 9: (0, 0x20, 0x10), 27: (1, 0x20, 0x10), 81: (2, 0x20, 0x10)}


class TableError(Exception):
    pass


def signed_byte(value):
    return value & 0xFF


def long_jump_bytes(value):
    """The high and low byte of a long jump's coordinate, both signed: high * 256 + low."""
    high = (value + 128) >> 8
    return [signed_byte(high), signed_byte(value - high * 256)]


def read_designs(path):
    """The designs of the list, each {"folder", "name", "threads", "steps"}; a step is
    (kind, dx, dy) with kind "stitch", "jump", "longjump", "colour" or "trim"."""
    designs = []
    design = None
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{path.name}:{number}"
        words = line.split()
        keyword = words[0]
        if keyword == "design":
            if len(words) != 3 or words[1] not in FOLDERS or not NAME.fullmatch(words[2]):
                raise TableError(f"{where}: a design is 'design FOLDER NAME.exp|.dst' with FOLDER one of "
                                 f"{', '.join(FOLDERS)}")
            if any(d["folder"] == words[1] and d["name"].lower() == words[2].lower() for d in designs):
                raise TableError(f"{where}: the folder {words[1]} has a design {words[2]} already")
            design = {"folder": words[1], "name": words[2], "threads": [], "steps": [], "where": where}
            designs.append(design)
            continue
        if design is None:
            raise TableError(f"{where}: '{keyword}' before the first design")
        if keyword == "colour":
            design["threads"].append(read_thread(where, line[len(keyword):]))
            if len(design["threads"]) > 1:
                design["steps"].append(("colour", 0, 0, where))
        elif keyword in ("stitch", "jump", "longjump"):
            dx, dy, count = read_step(where, words)
            if not design["threads"]:
                raise TableError(f"{where}: a design begins with its first colour")
            design["steps"] += [(keyword, dx, dy, where)] * count
        elif keyword == "trim":
            if len(words) != 1:
                raise TableError(f"{where}: 'trim' takes nothing")
            design["steps"].append(("trim", 0, 0, where))
        else:
            raise TableError(f"{where}: unknown line '{keyword}'")
    for design in designs:
        check_design(design)
    return designs


def read_thread(where, rest):
    fields = re.fullmatch(r'\s*(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+' + TEXT.pattern + r'\s+' + TEXT.pattern + r'\s*', rest)
    if fields is None:
        raise TableError(f'{where}: a colour is \'colour RED GREEN BLUE NUMBER "BRAND" "DESCRIPTION"\'')
    red, green, blue, thread = (int(value) for value in fields.group(1, 2, 3, 4))
    brand, description = fields.group(5, 6)
    if max(red, green, blue) > 255:
        raise TableError(f"{where}: a colour component lies within 0 to 255")
    if thread > MAX_THREAD_NUMBER:
        raise TableError(f"{where}: the thread number {thread} does not fit two bytes")
    if not BRAND_LENGTH[0] <= len(brand) <= BRAND_LENGTH[1]:
        raise TableError(f"{where}: a brand has {BRAND_LENGTH[0]} to {BRAND_LENGTH[1]} characters")
    if len(description) > DESCRIPTION_LENGTH:
        raise TableError(f"{where}: a description has at most {DESCRIPTION_LENGTH} characters")
    if not (brand + description).isascii() or not (brand + description).isprintable():
        raise TableError(f"{where}: a brand and a description are printable ASCII")
    return {"rgb": (red, green, blue), "number": thread, "brand": brand, "description": description}


def read_step(where, words):
    count = 1
    if len(words) == 4 and re.fullmatch(r"x[1-9]\d*", words[3]):
        count = int(words[3][1:])
        words = words[:3]
    if len(words) != 3 or not all(re.fullmatch(r"-?\d+", word) for word in words[1:]):
        raise TableError(f"{where}: a move is '{words[0]} DX DY' or '{words[0]} DX DY xCOUNT'")
    dx, dy = int(words[1]), int(words[2])
    if words[0] == "longjump":
        if count != 1 or not all(LONG_JUMP_RANGE[0] <= d <= LONG_JUMP_RANGE[1] for d in (dx, dy)):
            raise TableError(f"{where}: a long jump is one move of {LONG_JUMP_RANGE[0]} to {LONG_JUMP_RANGE[1]}")
    elif abs(dx) > EXP_STEP or abs(dy) > EXP_STEP:
        raise TableError(f"{where}: a step lies within -{EXP_STEP} to {EXP_STEP}")
    return dx, dy, count


def check_design(design):
    """The rules that keep the design what it reads as (data/Designs.txt's top)."""
    where = design["where"]
    dst = design["name"].lower().endswith(".dst")
    if len(design["threads"]) > MAX_COLOURS:
        raise TableError(f"{where}: more than {MAX_COLOURS} colours")
    if not any(kind == "stitch" for kind, _, _, _ in design["steps"]):
        raise TableError(f"{where}: a design without stitches")
    stitched = False
    previous = None
    for kind, dx, dy, line in design["steps"]:
        if previous == "colour" and (kind != "jump" or (dx, dy) == (0, 0)):
            # A colour change moves to the new colour's first point by a jump; with no move, a
            # trim behind it would read as the start of a further design.
            raise TableError(f"{line}: a colour change is followed by a jump that moves")
        if kind == "trim" and not stitched:
            raise TableError(f"{line}: a trim follows a stitch of its colour")
        if dst and kind in ("trim", "longjump"):
            raise TableError(f"{line}: a DST design has no {kind}")
        if dst and max(abs(dx), abs(dy)) > DST_STEP:
            raise TableError(f"{line}: a DST step lies within -{DST_STEP} to {DST_STEP}")
        stitched = (stitched or kind == "stitch") and kind != "colour"
        previous = kind
    if previous == "colour":
        raise TableError(f"{where}: a design ends with a colour change")


def read_font(path):
    """The font of the stroke file as a design {"folder", "name", "threads", "steps"} with its
    characters ("characters"): one colour block per glyph, in the order of the characters."""
    font = None
    glyphs = []
    thread = None
    stitch_length = None
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{path.name}:{number}"
        words = line.split()
        keyword = words[0]
        if keyword == "font":
            fields = re.fullmatch(r"font\s+(\S+)\s+" + TEXT.pattern, line)
            if fields is None or font is not None or not NAME.fullmatch(fields.group(1)) \
                    or not fields.group(1).endswith(".exp"):
                raise TableError(f'{where}: one \'font NAME.exp "CHARACTERS"\' line')
            font = {"folder": FONT_FOLDER[0], "name": fields.group(1), "characters": fields.group(2),
                    "where": where}
        elif keyword == "colour":
            thread = read_thread(where, line[len(keyword):])
        elif keyword == "stitch":
            if len(words) != 2 or not re.fullmatch(r"[1-9]\d*", words[1]) or int(words[1]) > EXP_STEP:
                raise TableError(f"{where}: 'stitch LENGTH' with a length of 1 to {EXP_STEP}")
            stitch_length = int(words[1])
        elif keyword == "glyph":
            if len(words) != 3 or not (len(words[1]) == 1 or words[1] == "space") \
                    or not re.fullmatch(r"\d+", words[2]) or not 1 <= int(words[2]) <= EXP_STEP:
                raise TableError(f"{where}: a glyph is 'glyph CHARACTER ADVANCE' (\"space\" for the blank), "
                                 f"the advance 1 to {EXP_STEP}")
            glyphs.append({"character": " " if words[1] == "space" else words[1], "advance": int(words[2]),
                           "strokes": [], "where": where})
        elif keyword == "stroke":
            if not glyphs:
                raise TableError(f"{where}: a stroke belongs to a glyph")
            points = []
            for word in words[1:]:
                if not re.fullmatch(r"-?\d+,-?\d+", word):
                    raise TableError(f"{where}: a point is X,Y")
                point = tuple(int(v) for v in word.split(","))
                if not all(FONT_POSITION_RANGE[0] <= v <= FONT_POSITION_RANGE[1] for v in point):
                    raise TableError(f"{where}: a position lies within {FONT_POSITION_RANGE[0]} to "
                                     f"{FONT_POSITION_RANGE[1]}")
                points.append(point)
            if len(points) < 2:
                raise TableError(f"{where}: a stroke has two points or more")
            if not glyphs[-1]["strokes"] and points[0] == (0, 0):
                raise TableError(f"{where}: a glyph's first stroke leaves the pen")
            glyphs[-1]["strokes"].append(points)
        else:
            raise TableError(f"{where}: unknown line '{keyword}'")
    if font is None or thread is None or stitch_length is None:
        raise TableError(f"{path.name}: a font, its colour and its stitch length")
    if "".join(g["character"] for g in glyphs) != font["characters"]:
        raise TableError(f"{path.name}: the glyphs are those of the characters, in their order")
    font["threads"] = [thread] * len(glyphs)
    font["steps"] = []
    for index, glyph in enumerate(glyphs):
        if index > 0:
            font["steps"].append(("colour", 0, 0, glyph["where"]))
        font["steps"] += glyph_steps(glyph, stitch_length)
    check_design(font)
    return font


def jump_steps(dx, dy, where):
    """A jump in as few equal pieces as keep each within one record."""
    pieces = max(1, -(-max(abs(dx), abs(dy)) // EXP_STEP))
    steps = []
    for piece in range(1, pieces + 1):
        x, y = dx * piece // pieces, dy * piece // pieces
        px, py = dx * (piece - 1) // pieces, dy * (piece - 1) // pieces
        steps.append(("jump", x - px, y - py, where))
    return steps


def glyph_steps(glyph, stitch_length):
    """The glyph's moves from its pen position: to each stroke by a jump, along it by stitches of at
    most stitch_length (points rounded from the stroke's own line, so that no error adds up), on to
    the next pen position by a jump."""
    where = glyph["where"]
    steps = []
    x = y = 0
    for points in glyph["strokes"]:
        if (x, y) != points[0]:
            steps += jump_steps(points[0][0] - x, points[0][1] - y, where)
        x, y = points[0]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            count = max(1, -(-max(abs(x1 - x0), abs(y1 - y0)) // stitch_length))
            for k in range(1, count + 1):
                nx = x0 + round((x1 - x0) * k / count)
                ny = y0 + round((y1 - y0) * k / count)
                steps.append(("stitch", nx - x, ny - y, where))
                x, y = nx, ny
    if (x, y) != (glyph["advance"], 0) or not steps:
        steps += jump_steps(glyph["advance"] - x, -y, where)
    return steps


def exp_bytes(design):
    """The EXP stream: two-byte records, a colour change or a jump escaped before its move."""
    out = bytearray()
    steps = iter(design["steps"])
    for kind, dx, dy, _ in steps:
        if kind == "colour":
            _, dx, dy, _ = next(steps)
            out += bytes([EXP_ESCAPE, EXP_COLOUR_CHANGE, signed_byte(dx), signed_byte(dy)])
        elif kind == "stitch":
            out += bytes([signed_byte(dx), signed_byte(dy)])
        elif kind == "jump":
            out += bytes([EXP_ESCAPE, EXP_JUMP, signed_byte(dx), signed_byte(dy)])
        elif kind == "longjump":
            out += bytes([EXP_ESCAPE, EXP_LONG_JUMP] + long_jump_bytes(dx) + long_jump_bytes(dy))
        elif kind == "trim":
            out += bytes([EXP_ESCAPE, EXP_SPECIAL, EXP_TRIM, 0x00])
    out += bytes([EXP_ESCAPE, EXP_END])
    return bytes(out)


def dst_record(dx, dy, flags):
    """One DST record: each coordinate as a sum of the powers of three 1 to 81, each once with a
    sign (balanced ternary), in the bits of the three bytes."""
    record = [0, 0, flags | DST_SET_BITS]
    for value, bits in ((dx, DST_X_BITS), (dy, DST_Y_BITS)):
        assert abs(value) <= DST_STEP
        for power in (1, 3, 9, 27, 81):
            digit = (value + 1) % 3 - 1  # -1, 0 or +1
            value = (value - digit) // 3
            index, plus, minus = bits[power]
            if digit:
                record[index] |= plus if digit > 0 else minus
    return bytes(record)


def dst_header(design):
    """The 512 bytes ahead of the records, which no reader interprets: the design's name and its
    record count as text, filled up with spaces."""
    text = f"{design['name']}\r{len(design['steps']) + 1} records\r".encode("ascii")
    return text + b" " * (DST_HEADER_SIZE - len(text))


def dst_bytes(design):
    out = bytearray(dst_header(design))
    steps = iter(design["steps"])
    for kind, dx, dy, _ in steps:
        if kind == "colour":
            # The colour change carries the move to the new colour's first point.
            _, dx, dy, _ = next(steps)
            out += dst_record(dx, dy, DST_COLOUR_CHANGE)
        elif kind == "jump":
            out += dst_record(dx, dy, DST_JUMP)
        else:
            out += dst_record(dx, dy, 0)
    out += DST_END
    return bytes(out)


def design_bytes(design):
    return dst_bytes(design) if design["name"].lower().endswith(".dst") else exp_bytes(design)


def colour_information(threads):
    """The colour information of the stop layers' threads: a 16-byte header and one record each,
    numbers unsigned big-endian."""
    records = bytearray()
    for number, thread in enumerate(threads, 1):
        brand = thread["brand"].encode("ascii")
        description = thread["description"].encode("ascii")
        records += (11 + len(brand) + len(description)).to_bytes(2, "big") + number.to_bytes(2, "big")
        records += bytes(thread["rgb"]) + thread["number"].to_bytes(2, "big")
        records += brand + b"\0" + description + b"\0"
    total = 16 + len(records)
    header = bytes([0, 0, 0, 1, 0, 0, 0, 8, 0, 0]) + (total - 8).to_bytes(2, "big") + bytes([0, 0, 0, len(threads)])
    return header + bytes(records)


def folder_document(folder, folder_id, designs, source="Designs.txt"):
    lines = [
        "<root>",
        f"<!-- The child list of the folder {folder}: its factory designs, made by tools/make_designs.py "
        f"from data/{source}: do not edit. -->",
        f'<INTERN_EBY_DESIGNS ID="{folder_id}">',
        "<FolderEntries>",
    ]
    for design in designs:
        encoded = base64.b64encode(colour_information(design["threads"])).decode("ascii")
        properties = [(COLOUR_INFORMATION, f'"{encoded}"')]
        if "characters" in design:
            properties += [(IS_FONT_FILE, "1 "), (SUPPORTED_CHARACTERS, f'"{design["characters"]}"')]
        lines += ['<Element v="CatalogEntry">', f"<Name>\"{design['name']}\"</Name>", '<Properties v="ParameterSet">',
                  "<Content>"]
        for number, definition in properties:
            lines += ['<Element v="Parameter">', f"<ID>{number} </ID>", f"<Def>{definition}</Def>", "</Element>"]
        lines += ["</Content>", "</Properties>", "</Element>"]
    lines += ["</FolderEntries>", "</INTERN_EBY_DESIGNS>", "</root>", ""]
    return "\r\n".join(lines)


def build_outputs(designs, fonts):
    """The child lists, by path below data/V/Import."""
    outputs = {IMPORT / f"INTERN_EBY_DESIGNS{folder_id}.xml":
               folder_document(folder, folder_id, [d for d in designs if d["folder"] == folder])
               for folder, (folder_id, _) in FOLDERS.items()}
    outputs[IMPORT / f"INTERN_EBY_DESIGNS{FONT_FOLDER[1]}.xml"] = folder_document(FONT_FOLDER[0], FONT_FOLDER[1], fonts,
                                                                                FONT_TABLE.name)
    return outputs


def build_files(designs, fonts):
    """The design and font files, by path below the machine root."""
    files = {pathlib.PurePosixPath("V") / FOLDERS[d["folder"]][1] / d["name"]: design_bytes(d) for d in designs}
    files.update({pathlib.PurePosixPath("V") / FONT_FOLDER[2] / f["name"]: exp_bytes(f) for f in fonts})
    for design in designs:
        files[STICK / design["name"]] = design_bytes(design)
        files[STICK / (design["name"][:-3] + "inf")] = colour_information(design["threads"])
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only check that the child lists are up to date")
    parser.add_argument("--files", type=pathlib.Path, help="write the design files below this machine root")
    arguments = parser.parse_args()
    try:
        designs = read_designs(TABLE)
        fonts = [read_font(FONT_TABLE)]
    except TableError as error:
        print(f"make_designs: {error}", file=sys.stderr)
        return 2
    if arguments.files is not None:
        for relative, data in build_files(designs, fonts).items():
            path = arguments.files / relative
            if not path.is_file() or path.read_bytes() != data:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(data)
        return 0
    outputs = build_outputs(designs, fonts)
    return write_or_check(outputs, arguments.check, "make_designs", ROOT)


if __name__ == "__main__":
    sys.exit(main())
