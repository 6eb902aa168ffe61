#!/usr/bin/env python3
"""Turns the factory hoop table (data/Hoops.txt) into the hoops' import objects of the internal
drive, V/Import/HoopData<N>.xml and V/Import/TiberHoopData<N>.xml (XMLENV, object id N = the hoop
number), and into the two rows of the class catalog that name them ("HoopData", "TiberHoopData").

    tools/make_hoops.py            writes the import objects and the catalog rows
    tools/make_hoops.py --check    exits with 1 when they are missing or out of date

A table that breaks its rules (an unknown or missing hoop number, a size or corner that does not
fit, an outline that is not closed, convex and run so that every line's normal points away from
the centre) is refused (exit code 2). The same table gives the same bytes."""
import argparse
import pathlib
import re
import sys

from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "data" / "Hoops.txt"
IMPORT = ROOT / "data" / "V" / "Import"
CATALOG = ROOT / "data" / "V" / "EmulatorTolvane300_V32.30.50_1.xml"
PLAIN_NUMBERS = {1, 2, 5, 10, 13, 14, 15, 105, 110, 113, 114, 115, 205, 210, 213, 214, 215}
MULTI_NUMBERS = {6, 106, 206}
# The class ids of the two classes in the catalog, and the first object id the catalog hands out
# for each (beyond every hoop number).
CLASSES = {"HoopData": 170, "TiberHoopData": 171}
FIRST_FREE_ID = 216
ARCHIVE = "Hoops.oba"
INT16 = (-32768, 32767)
COLOUR_KINDS = ("outline", "grid", "crosshair")
NUMBER = r"\d+(?:\s+\d+)*"
HOOP_LINE = re.compile(rf"hoop\s+({NUMBER})\s*:\s*(\d+)\s*x\s*(\d+)\s*,\s*(?:corners\s+(\d+)|(empty))")
MULTI_LINE = re.compile(rf"multi\s+({NUMBER})\s*:\s*(\d+)\s*x\s*(\d+)\s+at\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s*,\s*corners\s+(\d+)")


class TableError(Exception):
    pass


def table_lines(path):
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if line:
            yield f"{path.name}:{number}", line


def read_table(path):
    """The table as {"grid": spacing, "colours": {kind: value}, "hoops": {number: description}}; a
    description is {"kind": "plain" | "multi", "width", "height", "corner", "offsets", "where"}."""
    grid = None
    colours = {}
    hoops = {}

    def add(numbers, where, description):
        for text in numbers.split():
            number = int(text)
            if number in hoops:
                raise TableError(f"{where}: the hoop {number} appears twice")
            hoops[number] = dict(description, where=where)

    for where, line in table_lines(path):
        words = line.split()
        if words[0] == "grid":
            if len(words) != 2 or not words[1].isdigit() or int(words[1]) == 0:
                raise TableError(f"{where}: the grid is 'grid SPACING' with a spacing above 0")
            grid = int(words[1])
        elif words[0] == "colour":
            if len(words) != 3 or words[1] not in COLOUR_KINDS or not re.fullmatch(r"0x[0-9A-Fa-f]{6}", words[2]):
                raise TableError(f"{where}: a colour is 'colour {'|'.join(COLOUR_KINDS)} 0xRRGGBB'")
            colours[words[1]] = int(words[2], 16)
        elif words[0] == "hoop":
            match = HOOP_LINE.fullmatch(line)
            if match is None:
                raise TableError(f"{where}: a hoop is 'hoop NUMBER...: WIDTH x HEIGHT, corners CORNER' or "
                                 f"'..., empty'")
            numbers, width, height, corner, empty = match.groups()
            add(numbers, where, {"kind": "plain", "width": int(width), "height": int(height),
                                 "corner": None if empty else int(corner), "offsets": None})
        elif words[0] == "multi":
            match = MULTI_LINE.fullmatch(line)
            if match is None:
                raise TableError(f"{where}: a multi-position hoop is 'multi NUMBER...: WIDTH x HEIGHT at LOWER "
                                 f"MIDDLE UPPER, corners CORNER'")
            numbers, width, height, lower, middle, upper, corner = match.groups()
            add(numbers, where, {"kind": "multi", "width": int(width), "height": int(height),
                                 "corner": int(corner), "offsets": (int(lower), int(middle), int(upper))})
        else:
            raise TableError(f"{where}: unknown line '{words[0]}'")
    if grid is None:
        raise TableError(f"{path.name}: the table has no grid spacing")
    missing = [kind for kind in COLOUR_KINDS if kind not in colours]
    if missing:
        raise TableError(f"{path.name}: the table has no colour for {', '.join(missing)}")
    for number, hoop in hoops.items():
        wanted = MULTI_NUMBERS if hoop["kind"] == "multi" else PLAIN_NUMBERS
        if number not in wanted:
            raise TableError(f"{hoop['where']}: {number} is no {'multi-position' if hoop['kind'] == 'multi' else 'plain'}"
                             f" hoop number the machine knows")
    absent = sorted((PLAIN_NUMBERS | MULTI_NUMBERS) - set(hoops))
    if absent:
        raise TableError(f"{path.name}: the table lacks the hoops {', '.join(map(str, absent))}")
    return {"grid": grid, "colours": colours, "hoops": hoops}


class Area:
    """A hoop's embroidery area: the rectangle x0..x1, y0..y1 with its corners cut by corner."""

    def __init__(self, x0, y0, x1, y1, corner):
        self.x0, self.y0, self.x1, self.y1, self.corner = x0, y0, x1, y1, corner

    def outline(self):
        """The corners of the outline, clockwise (y upward) from the lower end of the left side."""
        x0, y0, x1, y1, c = self.x0, self.y0, self.x1, self.y1, self.corner
        points = [(x0, y0 + c), (x0, y1 - c), (x0 + c, y1), (x1 - c, y1),
                  (x1, y1 - c), (x1, y0 + c), (x1 - c, y0), (x0 + c, y0)]
        # Without corners the cut-off points fall together: keep each point once.
        return [p for i, p in enumerate(points) if p != points[i - 1]]

    def column(self, x):
        """The lowest and highest y of the area at x."""
        cut = max(0, self.corner - min(x - self.x0, self.x1 - x))
        return self.y0 + cut, self.y1 - cut

    def row(self, y):
        cut = max(0, self.corner - min(y - self.y0, self.y1 - y))
        return self.x0 + cut, self.x1 - cut


def grid_positions(low, high, centre, spacing):
    """The positions centre + k * spacing strictly inside low..high, in ascending order."""
    first = centre - ((centre - low - 1) // spacing) * spacing
    return list(range(first, high, spacing))


def check_outline(corners, centre, where):
    """Refuses an outline that the machine's inside test would get wrong: it must be closed (it is by
    construction), convex, and run clockwise with the centre strictly inside, so that the normal
    the machine derives from each line's direction, (-dy, dx), points away from the centre."""
    cx, cy = centre
    for i, (px, py) in enumerate(corners):
        qx, qy = corners[(i + 1) % len(corners)]
        rx, ry = corners[(i + 2) % len(corners)]
        for value in (px, py):
            if not INT16[0] <= value <= INT16[1]:
                raise TableError(f"{where}: the outline point ({px}, {py}) does not fit 16 bits")
        dx, dy = qx - px, qy - py
        if dx == 0 and dy == 0:
            raise TableError(f"{where}: the outline line at ({px}, {py}) has no length")
        if -dy * (px - cx) + dx * (py - cy) <= 0:
            raise TableError(f"{where}: the outline line ({px}, {py}) to ({qx}, {qy}) does not run clockwise "
                             f"around the centre ({cx}, {cy})")
        if dx * (ry - qy) - dy * (rx - qx) > 0:
            raise TableError(f"{where}: the outline turns inward at ({qx}, {qy})")


def line_collection(colour, lines):
    text = [f"<Color>{colour} </Color>", "<Lines>"]
    for (sx, sy), (ex, ey) in lines:
        text += ['<Element v="CLine">',
                 '<StartPoint v="CPoint">', f"<X>{sx} </X>", f"<Y>{sy} </Y>", "</StartPoint>",
                 '<EndPoint v="CPoint">', f"<X>{ex} </X>", f"<Y>{ey} </Y>", "</EndPoint>",
                 "</Element>"]
    return text + ["</Lines>"]


def point(name, x, y):
    return [f'<{name} v="CPoint">', f"<X>{x} </X>", f"<Y>{y} </Y>", f"</{name}>"]


def hoop_attributes(table, size, offset, area, where):
    """The attributes of "HoopData" in their order; area None for an empty hoop."""
    width, height = size
    # The machine centres with truncating division, as here for the positive sizes of the table.
    centre = (width // 2, height // 2 + offset)
    colours = table["colours"]
    outline, vertical, horizontal, cross = [], [], [], []
    bobbin = centre
    if area is not None:
        corners = area.outline()
        check_outline(corners, centre, where)
        outline = [(corners[i], corners[(i + 1) % len(corners)]) for i in range(len(corners))]
        spacing = table["grid"]
        for x in grid_positions(area.x0, area.x1, centre[0], spacing):
            low, high = area.column(x)
            vertical.append(((x, low), (x, high)))
        for y in grid_positions(area.y0, area.y1, centre[1], spacing):
            low, high = area.row(y)
            horizontal.append(((low, y), (high, y)))
        cross = [((area.x0, centre[1]), (area.x1, centre[1])), ((centre[0], area.y0), (centre[0], area.y1))]
        bobbin = (centre[0], area.y0)
    text = point("Size", width, height)
    text += [f"<VerticalOffset>{offset} </VerticalOffset>"]
    text += point("StartPoint", *centre) + point("BobbinChange", *bobbin) + point("HoopCentre", *centre)
    for name, colour, lines in (("Outline", colours["outline"], outline), ("GridVertical", colours["grid"], vertical),
                                ("GridHorizontal", colours["grid"], horizontal),
                                ("CrossHair", colours["crosshair"], cross)):
        text += [f'<{name} v="CLineCollection">'] + line_collection(colour, lines) + [f"</{name}>"]
    return text


def check_size(hoop, width, height):
    if not (1 <= width <= INT16[1] and 1 <= height <= INT16[1]):
        raise TableError(f"{hoop['where']}: the size {width} x {height} does not fit 16 bits")
    corner = hoop["corner"]
    if corner is not None and 2 * corner >= min(hoop["width"], hoop["height"]):
        raise TableError(f"{hoop['where']}: the corners of {corner} leave no side of the outline")


def build_plain(table, number, hoop):
    width, height = hoop["width"], hoop["height"]
    check_size(hoop, width, height)
    area = None if hoop["corner"] is None else Area(0, 0, width, height, hoop["corner"])
    body = hoop_attributes(table, (width, height), 0, area, hoop["where"])
    return document("HoopData", number, f"the hoop {number}", body)


def build_multi(table, number, hoop):
    width, height, corner = hoop["width"], hoop["height"], hoop["corner"]
    offsets = hoop["offsets"]
    if not offsets[0] < offsets[1] < offsets[2]:
        raise TableError(f"{hoop['where']}: the offsets run from the lower to the upper position")
    if offsets[1] - offsets[0] > height or offsets[2] - offsets[1] > height:
        raise TableError(f"{hoop['where']}: the positions leave a gap between them")
    frame_height = height + offsets[2] - offsets[0]
    check_size(hoop, width, frame_height)
    frame_centre = frame_height // 2
    body = hoop_attributes(table, (width, frame_height), 0, Area(0, 0, width, frame_height, corner), hoop["where"])
    positions = {}
    for name, offset in zip(("LowerHoop", "MiddleHoop", "UpperHoop"), offsets):
        low = frame_centre + offset - height // 2
        area = Area(0, low, width, low + height, corner)
        positions[name] = hoop_attributes(table, (width, frame_height), offset, area, hoop["where"])
    # "TiberHoopData" keeps its positions in this order.
    for name in ("MiddleHoop", "UpperHoop", "LowerHoop"):
        body += [f'<{name} v="HoopData">'] + positions[name] + [f"</{name}>"]
    return document("TiberHoopData", number, f"the multi-position hoop {number}", body)


def document(class_name, number, what, body):
    lines = ["<root>",
             f"<!-- The geometry of {what}, made by tools/make_hoops.py from data/Hoops.txt: do not edit. -->",
             f'<{class_name} ID="{number}">'] + body + [f"</{class_name}>", "</root>"]
    return "\r\n".join(lines) + "\r\n"


def catalog_row(class_name, class_id):
    return "\n".join([
        '<Element v="CClassClass">',
        f"<ClsId>{class_id} </ClsId>",
        f'<Name>"{class_name}"</Name>',
        f'<ArchiveName>"{ARCHIVE}"</ArchiveName>',
        f'<ImportFileName>"Import\\\\{class_name}"</ImportFileName>',
        '<ImportFileExt>".xml"</ImportFileExt>',
        "<nextObjIds>",
        f"<e>{FIRST_FREE_ID} </e>",
        "</nextObjIds>",
        "</Element>",
    ]) + "\n"


def catalog_with_rows(text):
    """The catalog with the hoops' rows in place: a row already there is replaced where it stands,
    a missing one goes before the end of the class list."""
    for class_name, class_id in CLASSES.items():
        row = catalog_row(class_name, class_id)
        existing = re.compile(r'<Element v="CClassClass">\n<ClsId>\d+ </ClsId>\n<Name>"' + class_name +
                              r'"</Name>\n(?:(?!</Element>).*\n)*?</Element>\n')
        if existing.search(text):
            text = existing.sub(lambda _: row, text, count=1)
        else:
            end = text.rindex("</CLASS_CATALOG>\n</CLASS_CATALOG>")
            text = text[:end] + row + text[end:]
    others = re.findall(r'<ClsId>(\d+) </ClsId>\n<Name>"([^"]+)"', text)
    for class_name, class_id in CLASSES.items():
        if any(int(cid) == class_id and name != class_name for cid, name in others):
            raise TableError(f"{CATALOG.name}: the class id {class_id} of {class_name} belongs to another class")
    return text


def build_outputs(table):
    outputs = {}
    for number, hoop in sorted(table["hoops"].items()):
        if hoop["kind"] == "multi":
            outputs[IMPORT / f"TiberHoopData{number}.xml"] = build_multi(table, number, hoop)
        else:
            outputs[IMPORT / f"HoopData{number}.xml"] = build_plain(table, number, hoop)
    outputs[CATALOG] = catalog_with_rows(CATALOG.read_text())
    return outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="only check that the files are up to date")
    arguments = parser.parse_args()
    try:
        outputs = build_outputs(read_table(TABLE))
    except TableError as error:
        print(f"make_hoops: {error}", file=sys.stderr)
        return 2
    return write_or_check(outputs, arguments.check, "make_hoops", ROOT)


if __name__ == "__main__":
    sys.exit(main())
