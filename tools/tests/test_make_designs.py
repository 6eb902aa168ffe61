"""The design tool writes each record kind of EXP and DST as a reader decodes it, splits a long jump
into signed bytes, lays out the colour information, refuses a list that would read as something
else, and its check notices an edited child list."""
import contextlib
import io
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import make_designs as tool  # noqa: E402

HEADER = 'design EmbroideryTestDesigns T.{kind}\ncolour 1 2 3 4 "B" "D"\n'


def designs(text):
    with tempfile.TemporaryDirectory() as folder:
        table = pathlib.Path(folder) / "Designs.txt"
        table.write_text(text)
        return tool.read_designs(table)


def one(lines, kind="exp"):
    return designs(HEADER.format(kind=kind) + "\n".join(lines) + "\n")[0]


def signed(byte):
    return byte - 256 if byte >= 128 else byte


def decode_exp(data):
    """Points (x, y, function) and the number of stop layers, as the EXP stream reads: 0 stitch,
    1 jump or a colour's first point, 4 trim."""
    x = y = 0
    points = [(0, 0, 0)]
    layers = 1
    records = [(signed(data[i]), signed(data[i + 1])) for i in range(0, len(data), 2)]
    i = 0
    while i < len(records):
        b1, b2 = records[i]
        if b1 != -128:
            x, y = x + b1, y + b2
            points.append((x, y, 0))
        elif b2 == -127:
            return points, layers, i + 1 == len(records)
        elif b2 in (1, 2):
            i += 1
            x, y = x + records[i][0], y + records[i][1]
            points.append((x, y, 1))
            layers += b2 == 1
        elif b2 == -126:
            x += records[i + 1][0] * 256 + records[i + 1][1]
            y += records[i + 2][0] * 256 + records[i + 2][1]
            points.append((x, y, 1))
            i += 2
        elif b2 == -128:
            i += 1
            assert records[i][0] == 7
            points.append((x, y, 4))
        else:
            raise AssertionError(f"escape {b2}")
        i += 1
    raise AssertionError("no end token")


DST_WEIGHTS = [  # (byte, bit, dx, dy)
    (0, 7, 0, 1), (0, 6, 0, -1), (0, 5, 0, 9), (0, 4, 0, -9), (0, 3, -9, 0), (0, 2, 9, 0), (0, 1, -1, 0),
    (0, 0, 1, 0), (1, 7, 0, 3), (1, 6, 0, -3), (1, 5, 0, 27), (1, 4, 0, -27), (1, 3, -27, 0), (1, 2, 27, 0),
    (1, 1, -3, 0), (1, 0, 3, 0), (2, 5, 0, 81), (2, 4, 0, -81), (2, 3, -81, 0), (2, 2, 81, 0)]


def decode_dst_record(record):
    """(dx, dy, kind) of one record, kind "stitch", "jump", "colour" or "end"."""
    dx = sum(wx for byte, bit, wx, _ in DST_WEIGHTS if record[byte] >> bit & 1)
    dy = sum(wy for byte, bit, _, wy in DST_WEIGHTS if record[byte] >> bit & 1)
    b0, b1, b2 = record
    if not b2 & 0x80:
        return dx, dy, "stitch"
    if not b2 & 0x40:
        return dx, dy, "jump"
    if b0 == 0 and b1 == 0 and b2 & 0x30 == 0x30:
        return dx, dy, "end"
    return dx, dy, "colour"


class Records(unittest.TestCase):
    def test_exp_record_bytes(self):
        cases = [
            (["stitch 5 -3"], "05fd"),
            (["stitch 127 -127"], "7f81"),
            (["jump -1 127", "stitch 0 0"], "8002ff7f 0000"),
            (["stitch 1 0", "colour 9 9 9 9 \"B\" \"\"", "jump 3 4"], "01008001 0304"),
            (["stitch 1 1", "trim"], "0101 80800700"),
            (["stitch 0 0 x3"], "0000 0000 0000"),
            # The low byte is signed: 255 = 1 * 256 - 1, -300 = -1 * 256 - 44.
            (["stitch 1 0", "longjump 255 16"], "0100 8082 01ff 0010"),
            (["stitch 1 0", "longjump -300 -128"], "0100 8082 ffd4 0080"),
        ]
        for lines, expected in cases:
            with self.subTest(lines=lines):
                self.assertEqual(tool.exp_bytes(one(lines)).hex(), expected.replace(" ", "") + "8081")

    def test_long_jump_split_covers_its_range(self):
        low, high = tool.LONG_JUMP_RANGE
        for value in [0, 127, 128, 255, 256, -128, -129, -256, -300, 32639, -32896, low, high]:
            with self.subTest(value=value):
                hi, lo = tool.long_jump_bytes(value)
                self.assertEqual(signed(hi) * 256 + signed(lo), value)
        for value in (high + 1, low - 1):
            with self.subTest(refused=value), self.assertRaisesRegex(tool.TableError, "long jump"):
                one(["stitch 1 0", f"longjump {value} 0"])

    def test_dst_record_bytes(self):
        cases = [
            ("jump", 1, 0, "010083"),
            ("stitch", -2, 1, "810203"),
            ("stitch", 121, 121, "a5a527"),
            ("stitch", -121, -121, "5a5a1b"),
            ("colour", 0, -20, "a050c3"),  # -27 + 9 - 3 + 1
        ]
        flags = {"stitch": 0, "jump": tool.DST_JUMP, "colour": tool.DST_COLOUR_CHANGE}
        for kind, dx, dy, expected in cases:
            record = tool.dst_record(dx, dy, flags[kind])
            with self.subTest(kind=kind, dx=dx, dy=dy):
                self.assertEqual(record.hex(), expected)
                self.assertEqual(decode_dst_record(record), (dx, dy, kind))

    def test_every_dst_move_decodes_and_no_colour_change_reads_as_the_end(self):
        for dx in range(-tool.DST_STEP, tool.DST_STEP + 1):
            for dy in range(-tool.DST_STEP, tool.DST_STEP + 1):
                for kind, flags in (("stitch", 0), ("jump", tool.DST_JUMP), ("colour", tool.DST_COLOUR_CHANGE)):
                    decoded = decode_dst_record(tool.dst_record(dx, dy, flags))
                    if decoded != (dx, dy, kind):
                        self.fail(f"{kind} ({dx}, {dy}) reads as {decoded}")

    def test_dst_file_has_its_header_and_ends_with_the_end_record(self):
        data = tool.dst_bytes(one(["stitch 3 0", 'colour 5 5 5 5 "B" ""', "jump 0 -20", "stitch 1 1"], "dst"))
        self.assertEqual(len(data), tool.DST_HEADER_SIZE + 4 * 3)
        records = [data[i:i + 3] for i in range(tool.DST_HEADER_SIZE, len(data), 3)]
        self.assertEqual([decode_dst_record(r) for r in records],
                         [(3, 0, "stitch"), (0, -20, "colour"), (1, 1, "stitch"), (0, 0, "end")])


class ColourInformation(unittest.TestCase):
    def test_layout(self):
        threads = [{"rgb": (200, 30, 40), "number": 1902, "brand": "Ab", "description": "Red"},
                   {"rgb": (1, 2, 3), "number": 65535, "brand": "C", "description": ""}]
        data = tool.colour_information(threads)
        first = bytes.fromhex("0010 0001 c81e28 076e") + b"Ab\0Red\0"
        second = bytes.fromhex("000c 0002 010203 ffff") + b"C\0\0"
        total = 16 + len(first) + len(second)
        self.assertEqual(data[:16], bytes([0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, total - 8, 0, 0, 0, 2]))
        self.assertEqual(data[16:], first + second)
        # Each record's length field leads to the next one.
        self.assertEqual(int.from_bytes(data[16:18], "big"), len(first))

    def test_size_follows_the_texts(self):
        threads = [{"rgb": (0, 0, 0), "number": 0, "brand": "B" * 79, "description": "D" * 499}]
        data = tool.colour_information(threads)
        self.assertEqual(len(data), 16 + 9 + 80 + 500)
        self.assertEqual(int.from_bytes(data[10:12], "big"), len(data) - 8)
        self.assertEqual(int.from_bytes(data[16:18], "big"), 11 + 79 + 499)


class Refusals(unittest.TestCase):
    def test_refused_lists(self):
        cases = [
            (["stitch 128 0"], "exp", "within -127"),
            (["jump 0 -128"], "exp", "within -127"),
            (["stitch 122 0"], "dst", "DST step"),
            (["stitch 1 0", "trim"], "dst", "no trim"),
            (["stitch 1 0", "longjump 300 0"], "dst", "no longjump"),
            (["trim", "stitch 1 0"], "exp", "trim follows a stitch"),
            (["stitch 1 0", 'colour 1 1 1 1 "B" ""', "jump 1 0", "trim"], "exp", "trim follows a stitch"),
            (["stitch 1 0", 'colour 1 1 1 1 "B" ""', "stitch 1 0"], "exp", "followed by a jump"),
            (["stitch 1 0", 'colour 1 1 1 1 "B" ""', "jump 0 0", "stitch 1 0", "trim"], "exp", "followed by a jump"),
            (["stitch 1 0", 'colour 1 1 1 1 "B" ""'], "exp", "followed by a jump|ends with"),
            (["jump 1 0"], "exp", "without stitches"),
            (["stitch 1 0", 'colour 1 1 1 1 "" ""', "jump 1 0"], "exp", "brand"),
            (["stitch 1 0", f'colour 1 1 1 1 "{"B" * 80}" ""', "jump 1 0"], "exp", "brand"),
            (["stitch 1 0", f'colour 1 1 1 1 "B" "{"D" * 500}"', "jump 1 0"], "exp", "description"),
            (["stitch 1 0", 'colour 1 1 1 65536 "B" ""', "jump 1 0"], "exp", "two bytes"),
            (["stitch 1 0", 'colour 256 1 1 1 "B" ""', "jump 1 0"], "exp", "0 to 255"),
            (["stitch 1 0", 'colour 1 1 1 1 B ""', "jump 1 0"], "exp", "a colour is"),
            (["stitch 1 0 x0"], "exp", "a move is"),
            (["sew 1 0"], "exp", "unknown line"),
        ]
        for lines, kind, message in cases:
            with self.subTest(lines=lines), self.assertRaisesRegex(tool.TableError, message):
                one(lines, kind)

    def test_refused_designs(self):
        cases = [
            ("stitch 1 0\n", "before the first design"),
            ("design Elsewhere A.exp\n", "FOLDER"),
            ("design Motifs A.pes\n", "FOLDER"),
            ("design Motifs A.exp\nstitch 1 0\n", "begins with its first colour"),
            ('design Motifs A.exp\ncolour 1 1 1 1 "B" ""\nstitch 1 0\ndesign Motifs a.exp\n', "already"),
        ]
        for text, message in cases:
            with self.subTest(text=text), self.assertRaisesRegex(tool.TableError, message):
                designs(text)


class FactoryList(unittest.TestCase):
    def test_every_design_reads_back_as_its_list(self):
        for design in tool.read_designs(tool.TABLE):
            with self.subTest(design=design["name"]):
                x = y = 0
                for kind, dx, dy, _ in design["steps"]:
                    x, y = x + dx, y + dy
                data = tool.design_bytes(design)
                if design["name"].endswith(".dst"):
                    moves = [decode_dst_record(data[i:i + 3]) for i in range(tool.DST_HEADER_SIZE, len(data), 3)]
                    self.assertEqual(moves[-1], (0, 0, "end"))
                    self.assertEqual((sum(m[0] for m in moves), sum(m[1] for m in moves)), (x, y))
                    layers = 1 + sum(m[2] == "colour" for m in moves)
                else:
                    points, layers, ended = decode_exp(data)
                    self.assertTrue(ended, "the end token closes the stream")
                    self.assertEqual(points[-1][:2], (x, y))
                self.assertEqual(layers, len(design["threads"]))
                self.assertEqual(tool.colour_information(design["threads"])[15], layers)

    def test_the_sample_designs_hold_what_they_show(self):
        by_name = {d["name"]: d for d in tool.read_designs(tool.TABLE)}
        kinds = {name: [k for k, _, _, _ in d["steps"]] for name, d in by_name.items()}
        three = kinds["TestThreeColours.exp"]
        self.assertEqual((three.count("colour"), "trim" in three, "longjump" in three), (2, True, True))
        self.assertEqual(kinds["TestOneColour.exp"].count("colour"), 0)
        self.assertEqual(kinds["TestTwoColours.dst"].count("colour"), 1)
        self.assertEqual({d["folder"] for d in by_name.values()}, set(tool.FOLDERS))

    def test_the_stick_holds_every_sample_design_beside_its_colour_file(self):
        designs = tool.read_designs(tool.TABLE)
        files = tool.build_files(designs, [])
        stick = {path.name: data for path, data in files.items() if path.parts[0] == "EBY_PC_CARD"}
        self.assertEqual(len(stick), 2 * len(designs))
        for design in designs:
            with self.subTest(design=design["name"]):
                self.assertEqual(stick[design["name"]], tool.design_bytes(design))
                self.assertEqual(stick[design["name"][:-3] + "inf"], tool.colour_information(design["threads"]))

    def test_check_notices_an_edited_child_list(self):
        with tempfile.TemporaryDirectory() as folder:
            saved = tool.ROOT, tool.IMPORT
            tool.ROOT = pathlib.Path(folder)
            tool.IMPORT = tool.ROOT / "Import"
            tool.IMPORT.mkdir()
            try:
                def run(*arguments):
                    saved_argv = sys.argv
                    sys.argv = ["make_designs.py", *arguments]
                    try:
                        with contextlib.redirect_stderr(io.StringIO()) as errors:
                            return tool.main(), errors.getvalue()
                    finally:
                        sys.argv = saved_argv

                self.assertEqual(run("--check")[0], 1, "missing child lists")
                self.assertEqual(run()[0], 0)
                self.assertEqual(run("--check"), (0, ""))
                edited = tool.IMPORT / "INTERN_EBY_DESIGNS8.xml"
                edited.write_bytes(edited.read_bytes().replace(b"<ID>79 </ID>", b"<ID>80 </ID>"))
                status, errors = run("--check")
                self.assertEqual(status, 1)
                self.assertIn("INTERN_EBY_DESIGNS8.xml", errors)
            finally:
                tool.ROOT, tool.IMPORT = saved

    def test_same_list_same_bytes_in_separate_runs(self):
        script = pathlib.Path(tool.__file__)
        outputs = []
        with tempfile.TemporaryDirectory() as folder:
            for seed in ("1", "2"):
                target = pathlib.Path(folder) / seed
                environment = dict(os.environ, PYTHONHASHSEED=seed, PYTHONDONTWRITEBYTECODE="1")
                subprocess.run([sys.executable, str(script), "--files", str(target)], check=True, env=environment)
                outputs.append({p.relative_to(target): p.read_bytes() for p in target.rglob("*") if p.is_file()})
        self.assertEqual(outputs[0], outputs[1])
        self.assertEqual(len(outputs[0]), 3 * len(tool.read_designs(tool.TABLE)) + 1,
                         "the designs on the drive and on the stick with their colour files, and the font")


class FactoryFont(unittest.TestCase):
    def test_one_layer_per_character_each_ending_on_the_baseline(self):
        font = tool.read_font(tool.FONT_TABLE)
        points, layers, ended = decode_exp(tool.exp_bytes(font))
        self.assertTrue(ended)
        self.assertEqual(layers, len(font["characters"]))
        self.assertEqual(sorted(set(font["characters"])), sorted(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,-!"))
        self.assertTrue(all(max(abs(dx), abs(dy)) <= tool.EXP_STEP for _, dx, dy, _ in font["steps"]))
        # Every glyph ends on the baseline, where the next begins.
        self.assertEqual(points[-1][1], 0)
        heights = [y for _, y, _ in points]
        self.assertEqual((min(heights) >= -40, max(heights)), (True, 150))

    def test_refused_fonts(self):
        head = 'font F.exp "AB"\ncolour 1 2 3 4 "B" "D"\nstitch 25\n'
        cases = [
            (head + "glyph A 100\nstroke 10,0 20,0\n", "in their order"),
            (head + "glyph A 100\nstroke 0,0 20,0\nglyph B 100\nstroke 10,0 20,0\n", "leaves the pen"),
            (head + "glyph A 100\nstroke 10,0\nglyph B 100\nstroke 10,0 20,0\n", "two points"),
            (head + "glyph A 100\nstroke 10,0 10,200\nglyph B 100\nstroke 10,0 20,0\n", "within -40"),
            (head + "glyph A 200\nstroke 10,0 20,0\n", "advance 1 to 127"),
            ('colour 1 2 3 4 "B" "D"\nstitch 25\nglyph A 10\nstroke 1,0 2,0\n', "a font, its colour"),
        ]
        for text, message in cases:
            with self.subTest(text=text), tempfile.TemporaryDirectory() as folder:
                path = pathlib.Path(folder) / "Font.txt"
                path.write_text(text)
                with self.assertRaisesRegex(tool.TableError, message):
                    tool.read_font(path)


if __name__ == "__main__":
    unittest.main()
