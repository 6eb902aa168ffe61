"""The hoop tool writes outlines whose derived edges hold each hoop's area (the machine's edge
derivation and inside test, redone here, put the centre inside and the size's cut corners and
everything beyond the sides outside), refuses tables and outlines that would not, and keeps the
catalog's other rows when it writes its own."""
import math
import pathlib
import re
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import make_hoops as tool  # noqa: E402

GOOD_TABLE = """grid 100
colour outline 0x000001
colour grid 0x000002
colour crosshair 0x000003
hoop 1 2: 1 x 1, empty
hoop 5 105 205 10 110 210 13 113 213 14 114 214: 400 x 300, corners 20
hoop 15 115 215: 300 x 400, corners 0
multi 6 106 206: 200 x 100 at -90 0 90, corners 10
"""


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def cut16(value):
    return (value + 32768) % 65536 - 32768


def edges_of(size, offset, lines):
    """The machine's edges {distance, nx, ny} of an outline, in single precision where it uses it."""
    edges = []
    for (sx, sy), (ex, ey) in lines:
        px, py = cut16(sx - size[0] // 2), cut16(sy - size[1] // 2 - offset)
        qx, qy = cut16(ex - size[0] // 2), cut16(ey - size[1] // 2 - offset)
        if px == qx:
            edges.append((abs(px) * 1000, -1000 if px < 0 else 1000, 0))
        elif py == qy:
            edges.append((abs(py) * 1000, 0, -1000 if py < 0 else 1000))
        else:
            dx, dy = f32(qx - px), f32(qy - py)
            a, b = f32(1 / dx), f32(-1 / dy)
            length = f32(math.sqrt(f32(a * a + b * b)))
            ux, uy = f32(a / length), f32(b / length)
            nx, ny = math.trunc(f32(ux * 1000)), math.trunc(f32(uy * 1000))
            if f32(ux * dy) - f32(uy * dx) > 0:
                nx, ny = -nx, -ny
            edges.append((math.trunc(f32(abs(f32(py * uy) + f32(px * ux)) * 1000)), nx, ny))
    return edges


def inside(hoop, x, y):
    if not hoop["edges"]:
        return False
    cx, cy = x - hoop["size"][0] // 2, y - hoop["size"][1] // 2 - hoop["offset"]
    return all(cx * nx + cy * ny <= distance for distance, nx, ny in hoop["edges"])


def parse_hoop(text):
    """Size, offset, outline, centre and edges of the first hoop element in the text, and the text
    after it."""
    def point(name):
        match = re.search(rf'<{name} v="CPoint">\s*<X>(-?\d+) </X>\s*<Y>(-?\d+) </Y>', text)
        return int(match.group(1)), int(match.group(2))
    size = point("Size")
    offset = int(re.search(r"<VerticalOffset>(-?\d+) </VerticalOffset>", text).group(1))
    outline_text = re.search(r'<Outline v="CLineCollection">(.*?)</Outline>', text, re.S).group(1)
    lines = [((int(a), int(b)), (int(c), int(d))) for a, b, c, d in re.findall(
        r"<StartPoint v=\"CPoint\">\s*<X>(-?\d+) </X>\s*<Y>(-?\d+) </Y>\s*</StartPoint>\s*"
        r"<EndPoint v=\"CPoint\">\s*<X>(-?\d+) </X>\s*<Y>(-?\d+) </Y>", outline_text)]
    return {"size": size, "offset": offset, "centre": point("HoopCentre"), "lines": lines,
            "edges": edges_of(size, offset, lines)}


def build(text):
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "Hoops.txt"
        path.write_text(text)
        table = tool.read_table(path)
    return table


def nested_hoops(document):
    """The position hoops of a "TiberHoopData" document, by attribute name."""
    return {name: parse_hoop(body) for name, body in
            re.findall(r'<(LowerHoop|MiddleHoop|UpperHoop) v="HoopData">(.*?)</\1>', document, re.S)}


class FactoryHoops(unittest.TestCase):
    def test_every_outline_holds_its_area_under_the_machines_test(self):
        table = tool.read_table(tool.TABLE)
        for number, description in sorted(table["hoops"].items()):
            with self.subTest(hoop=number):
                if description["kind"] == "multi":
                    document = tool.build_multi(table, number, description)
                    areas = list(nested_hoops(document).values())
                    self.assertEqual(len(areas), 3)
                else:
                    areas = [parse_hoop(tool.build_plain(table, number, description))]
                for hoop in areas:
                    if description["corner"] is None:
                        self.assertEqual(hoop["edges"], [])
                        continue
                    width, height, corner = description["width"], description["height"], description["corner"]
                    cx, cy = hoop["centre"]
                    low, high = cy - height // 2, cy + height // 2
                    self.assertTrue(inside(hoop, cx, cy), "centre")
                    for x, y in ((0, cy), (width, cy), (cx, low), (cx, high)):
                        self.assertTrue(inside(hoop, x, y), f"side middle ({x}, {y})")
                    for x, y in ((-1, cy), (width + 1, cy), (cx, low - 1), (cx, high + 1)):
                        self.assertFalse(inside(hoop, x, y), f"beyond a side ({x}, {y})")
                    for x, y in ((0, low), (width, low), (0, high), (width, high)):
                        self.assertFalse(inside(hoop, x, y), f"cut corner ({x}, {y})")
                    inner = corner // 2 + 2
                    self.assertTrue(inside(hoop, inner, low + inner), "inside the lower-left cut")

    def test_the_multi_position_hoop_covers_its_frame_from_the_lower_to_the_upper_position(self):
        table = tool.read_table(tool.TABLE)
        document = tool.build_multi(table, 6, table["hoops"][6])
        positions = nested_hoops(document)
        frame = parse_hoop(document)
        lower, middle, upper = positions["LowerHoop"], positions["MiddleHoop"], positions["UpperHoop"]
        self.assertEqual([lower["offset"], middle["offset"], upper["offset"]], [-1300, 0, 1300])
        self.assertEqual(frame["size"], (1500, 4000))
        self.assertTrue(all(p["size"] == frame["size"] for p in positions.values()))
        self.assertEqual([lower["centre"], middle["centre"], upper["centre"]], [(750, 700), (750, 2000), (750, 3300)])
        self.assertTrue(inside(lower, 750, 1) and not inside(middle, 750, 1))
        self.assertTrue(inside(upper, 750, 3999) and not inside(middle, 750, 3999))
        # The positions overlap: every height of the frame lies in one of them.
        for y in range(0, 4001, 50):
            self.assertTrue(any(inside(p, 750, y) for p in positions.values()), y)
        self.assertLess(document.index("<MiddleHoop"), document.index("<UpperHoop"))
        self.assertLess(document.index("<UpperHoop"), document.index("<LowerHoop"))

    def test_grids_run_through_the_centre_every_spacing_and_stay_in_the_area(self):
        table = build(GOOD_TABLE)
        document = tool.build_plain(table, 5, table["hoops"][5])
        vertical = re.search(r'<GridVertical v="CLineCollection">(.*?)</GridVertical>', document, re.S).group(1)
        xs = [int(x) for x in re.findall(r'<StartPoint v="CPoint">\s*<X>(-?\d+) </X>', vertical)]
        self.assertEqual(xs, [100, 200, 300])
        ends = re.findall(r"<Y>(-?\d+) </Y>", vertical)
        self.assertEqual(ends, ["0", "300"] * 3)
        cross = re.search(r'<CrossHair v="CLineCollection">(.*?)</CrossHair>', document, re.S).group(1)
        self.assertIn("<Color>3 </Color>", cross)
        self.assertEqual(re.findall(r"<X>(-?\d+) </X>\s*<Y>(-?\d+) </Y>", cross),
                         [("0", "150"), ("400", "150"), ("200", "0"), ("200", "300")])


class Refusals(unittest.TestCase):
    def test_tables_that_break_the_rules(self):
        cases = [
            ({"hoop 1 2:": "hoop 1 2 3:"}, "3 is no plain hoop number"),
            ({"hoop 1 2:": "hoop 1 2 101:"}, "101 is no plain hoop number"),
            ({"hoop 15 115 215:": "hoop 15 115 215 6:", "multi 6 106": "multi 106"}, "6 is no plain hoop number"),
            ({"hoop 5 105": "hoop 105", "multi 6 106": "multi 5 6 106"}, "5 is no multi-position hoop number"),
            ({"hoop 1 2:": "hoop 1 2 1:"}, "the hoop 1 appears twice"),
            ({"colour grid 0x000002": "colour grid red"}, "a colour is"),
            ({"grid 100": "grid 0"}, "the grid is"),
            ({"hoop 1 2:": "hoops 1 2:"}, "unknown line 'hoops'"),
            ({", corners 0": ", corners"}, "a hoop is"),
        ]
        for replacements, message in cases:
            with self.subTest(replacements=replacements):
                text = GOOD_TABLE
                for old, new in replacements.items():
                    self.assertIn(old, text)
                    text = text.replace(old, new)
                with self.assertRaisesRegex(tool.TableError, message):
                    build(text)

    def test_corners_that_leave_no_side(self):
        table = build(GOOD_TABLE.replace("400 x 300, corners 20", "400 x 300, corners 150"))
        with self.assertRaisesRegex(tool.TableError, "leave no side"):
            tool.build_plain(table, 5, table["hoops"][5])

    def test_missing_hoops_and_colours_are_named(self):
        with self.assertRaisesRegex(tool.TableError, "lacks the hoops 15, 115, 215"):
            build(GOOD_TABLE.replace("hoop 15 115 215: 300 x 400, corners 0\n", ""))
        with self.assertRaisesRegex(tool.TableError, "no colour for crosshair"):
            build(GOOD_TABLE.replace("colour crosshair 0x000003\n", ""))

    def test_positions_with_a_gap_or_out_of_order(self):
        for offsets in ("-110 0 90", "0 -90 90"):
            with self.subTest(offsets=offsets):
                table = build(GOOD_TABLE.replace("-90 0 90", offsets))
                with self.assertRaises(tool.TableError):
                    tool.build_multi(table, 6, table["hoops"][6])

    def test_outlines_the_machine_would_read_wrongly(self):
        square = [(0, 0), (0, 10), (10, 10), (10, 0)]  # clockwise, y upward
        tool.check_outline(square, (5, 5), "t")
        tool.check_outline([(0, 2), (2, 0), (10, 0), (10, 10), (0, 10)][::-1], (5, 5), "t")
        cases = [
            (square[::-1], "does not run clockwise"),
            ([(0, 0), (0, 10), (5, 4), (10, 10), (10, 0)], "turns inward|does not run clockwise"),
            ([(0, 0), (0, 10), (10, 10), (10, 0)], None),
            ([(0, 0), (0, 0), (10, 10), (10, 0)], "has no length"),
            ([(0, 0), (0, 40000), (10, 10), (10, 0)], "does not fit 16 bits"),
        ]
        for corners, message in cases:
            with self.subTest(corners=corners):
                if message is None:
                    with self.assertRaisesRegex(tool.TableError, "does not run clockwise"):
                        tool.check_outline(corners, (20, 5), "t")  # the centre outside
                    continue
                with self.assertRaisesRegex(tool.TableError, message):
                    tool.check_outline(corners, (5, 5), "t")


class CatalogRows(unittest.TestCase):
    CATALOG = ('<CLASS_CATALOG ID="1">\n<CLASS_CATALOG>\n<Element v="CClassClass">\n<ClsId>2 </ClsId>\n'
               '<Name>"ParameterSet"</Name>\n<ArchiveName>"Parameters.oba"</ArchiveName>\n</Element>\n'
               '</CLASS_CATALOG>\n</CLASS_CATALOG>\n')

    def test_rows_are_added_once_and_replaced_where_they_stand(self):
        once = tool.catalog_with_rows(self.CATALOG)
        self.assertEqual(tool.catalog_with_rows(once), once)
        self.assertTrue(once.startswith(self.CATALOG[:self.CATALOG.index("</CLASS_CATALOG>")]))
        self.assertEqual(re.findall(r'<Name>"(\w+)"</Name>', once), ["ParameterSet", "HoopData", "TiberHoopData"])
        self.assertIn('<ImportFileName>"Import\\\\HoopData"</ImportFileName>', once)
        stale = once.replace('"Hoops.oba"', '"Old.oba"', 1)
        self.assertEqual(tool.catalog_with_rows(stale), once)

    def test_a_class_id_of_another_class_is_refused(self):
        taken = self.CATALOG.replace("<ClsId>2 </ClsId>", f"<ClsId>{tool.CLASSES['HoopData']} </ClsId>")
        with self.assertRaisesRegex(tool.TableError, "belongs to another class"):
            tool.catalog_with_rows(taken)


if __name__ == "__main__":
    unittest.main()
