"""The stitch-catalogue tool refuses a factory stitch that breaks its rules, and writes a good one
as one stored combination with its pattern."""
import pathlib
import re
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import make_stitch_catalogues as tool  # noqa: E402

GOOD = """[Zigzag]
SEW_PATTERN_TYPE 4
SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE 1
SEW_MAX_SPEED 900
SEW_BALANCE_X 0.0 -0.5 0.5
SEW_PATTERN_SCALE_X 1.0 0.0 100.0
SEW_PATTERN_SCALE_Y 1.0 0.0 100.0
SEW_PATTERN_OFFSET_X 0.0 -1.0 1.0
segment zigzag
SEW_SEGMENT_SCALE_X 1.0 0.0 100.0
SEW_SEGMENT_SCALE_Y 1.0 0.0 100.0
SEW_SEGMENT_OFFSET_X 0.0
SEW_SEGMENT_REPEAT_COUNT 0
action 0.0 0.0
action 3.5 0.4
action -3.5 0.4
"""


CONNECTING = """[Connecting stitch]
SEW_PATTERN_TYPE 44
SEW_BREAK_AT_END 0
SEW_MAX_SPEED 600
SEW_PATTERN_ORIENTATION_ANGLE 0.0
segment run
SEW_SEGMENT_SCALE_X 1.0 0.0 100.0
SEW_SEGMENT_SCALE_Y 1.0 0.0 100.0
SEW_SEGMENT_OFFSET_X 0.0
SEW_SEGMENT_REPEAT_COUNT 1
SEW_MM_COUNTER_AMOUNT 0.0
action 0.0 0.0
action 0.0 2.5
action 0.0 2.5
"""


def stitches(text, utility=False):
    with tempfile.TemporaryDirectory() as folder:
        table = pathlib.Path(folder) / "StitchesTest.txt"
        table.write_text(text)
        found = tool.read_stitches(table, tool.read_dictionary())
    for stitch in found:
        tool.check_stitch(stitch, utility)
    return found


class StitchTable(unittest.TestCase):
    def test_a_good_stitch_becomes_one_stored_combination(self):
        found = stitches(GOOD)
        self.assertEqual([stitch["title"] for stitch in found], ["Zigzag"])
        document = tool.stitch_document("Practical", 2, 102, found[0])
        self.assertIn('<ElementTreePacker ID="2">', document)
        self.assertIn("<ObjectId>102 </ObjectId>", document)
        self.assertIn('<Pattern ID="102">', document)
        self.assertEqual(document.count('<Element v="Action">'), 3)
        # Combination, pattern and the one segment each have a settings item.
        self.assertEqual(document.count("<dummy>"), 3)

    def test_stitches_that_break_a_rule_are_refused(self):
        cases = [
            ("SEW_MAX_SPEED 900\n", "", "lacks SEW_MAX_SPEED"),
            ("SEW_BALANCE_X 0.0 -0.5 0.5\n", "", "lacks SEW_BALANCE_X"),
            ("SEW_BALANCE_X 0.0 -0.5 0.5\n", "SEW_BALANCE_X 0.0\n", "range -0.5 to 0.5"),
            ("SEW_BALANCE_X 0.0 -0.5 0.5\n", "SEW_BALANCE_X 0.0 -1.0 1.0\n", "range -0.5 to 0.5"),
            ("SEW_PATTERN_SCALE_Y 1.0 0.0 100.0\n", "", "lacks SEW_PATTERN_SCALE_Y"),
            ("SEW_PATTERN_OFFSET_X 0.0 -1.0 1.0\n", "SEW_PATTERN_OFFSET_X 0.5 -1.0 1.0\n", "SEW_PATTERN_OFFSET_X is 0.0"),
            ("SEW_PATTERN_TYPE 4\n", "SEW_PATTERN_TYPE 44\n", "plain"),
            ("SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE 1\n", "SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE 0\n",
             "combination mode"),
            ("SEW_SEGMENT_SCALE_Y 1.0 0.0 100.0\n", "SEW_SEGMENT_SCALE_Y 1.0 0.0 50.0\n", "range 0 to 100"),
            ("SEW_SEGMENT_OFFSET_X 0.0\n", "", "lacks SEW_SEGMENT_OFFSET_X"),
            ("SEW_SEGMENT_REPEAT_COUNT 0\n", "", "neither a repeat count"),
            ("action 3.5 0.4\naction -3.5 0.4\n", "", "at least two actions"),
            # Without the start point the first stitch would only open the segment.
            ("action 0.0 0.0\n", "", "begins with its start point"),
            ("action 0.0 0.0\n", "action 0.0 0.4\n", "begins with its start point"),
            ("action 0.0 0.0\n", "action 0.0 0.0 0.2\n", "begins with its start point"),
            ("action -3.5 0.4\n", "action -3.0 0.4\naction 0.0 0.4\n", "sum to"),
            ("action 3.5 0.4\naction -3.5 0.4\n", "action 5.0 0.4\naction -5.0 0.4\n", "leaves"),
            ("SEW_MAX_SPEED 900\n", "SEW_NO_SUCH_THING 900\n", "has no parameter"),
            ("SEW_MAX_SPEED 900\n", "SEW_MAX_SPEED 900\nSEW_MAX_SPEED 800\n", "twice"),
            ("action 3.5 0.4\n", "action 3.5\n", "expected action"),
        ]
        for old, new, message in cases:
            with self.subTest(message):
                self.assertIn(old, GOOD)
                with self.assertRaisesRegex(tool.TableError, message):
                    stitches(GOOD.replace(old, new, 1))

    def test_utility_stitches_keep_their_type_and_break_and_a_repeat_count(self):
        found = stitches(CONNECTING, utility=True)
        self.assertEqual(tool.pattern_type(found[0]), 44)
        folder = tool.folder_document("Utility", 13, found)
        self.assertIn("<ID>59 </ID>\r\n<Def>44 </Def>", folder)
        cases = [
            ("SEW_BREAK_AT_END 0\n", "", "lacks SEW_BREAK_AT_END"),
            ("SEW_PATTERN_TYPE 44\n", "SEW_PATTERN_TYPE 4\n", "no utility type"),
            ("SEW_SEGMENT_REPEAT_COUNT 1\n", "SEW_SEGMENT_REPEAT_COUNT 0\n", "repeat count of 1 or more"),
            ("SEW_PATTERN_ORIENTATION_ANGLE 0.0\n", "", "lacks SEW_PATTERN_ORIENTATION_ANGLE"),
            ("SEW_MM_COUNTER_AMOUNT 0.0\n", "", "lacks SEW_MM_COUNTER_AMOUNT"),
            ("action 0.0 0.0\n", "", "begins with its start point"),
        ]
        for old, new, message in cases:
            with self.subTest(message):
                self.assertIn(old, CONNECTING)
                with self.assertRaisesRegex(tool.TableError, message):
                    stitches(CONNECTING.replace(old, new, 1), utility=True)

    def test_the_utility_catalogue_has_each_utility_type_once(self):
        outputs = tool.build_outputs()
        folder = next(text for path, text in outputs.items() if path.name == "INTERN_SEW_STITCHES13.xml")
        types = [int(value) for value in re.findall(r"<ID>59 </ID>\r\n<Def>(\d+) </Def>", folder)]
        self.assertEqual(sorted(types), sorted(tool.UTILITY_TYPES))

    def test_the_stitches_a_user_picks_by_number_have_numbers_of_their_own(self):
        outputs = tool.build_outputs()
        numbers = []
        for catalogue, first in tool.FIRST_NUMBERS.items():
            with self.subTest(catalogue):
                folder = outputs[tool.IMPORT / f"INTERN_SEW_STITCHES{tool.CATALOGUES[catalogue][0]}.xml"]
                found = [int(value) for value in re.findall(r"<ID>43 </ID>\r\n<Def>(\d+) </Def>", folder)]
                self.assertEqual(len(found), folder.count('<Element v="CatalogEntry">'))
                self.assertEqual(found, list(range(first, first + len(found))))
                numbers += found
        self.assertEqual(len(numbers), len(set(numbers)))
        self.assertNotIn("<ID>43 </ID>", outputs[tool.IMPORT / "INTERN_SEW_STITCHES13.xml"])

    def test_every_numbered_stitch_carries_its_picture_drawn_from_its_own_points(self):
        def ink_columns(stitch):
            picture = tool.stitch_picture(stitch)
            self.assertEqual(picture[:5], b"bmpBM")
            width, height = tool.THUMBNAIL_SIZE
            row = (3 * width + 3) & ~3
            pixels = picture[3 + 54:]
            return sorted({x for y in range(height) for x in range(width)
                           if pixels[y * row + 3 * x:y * row + 3 * x + 3] == bytes(tool.THUMBNAIL_INK)})

        # The zigzag swings from the seam 3.5 mm to the right: its ink from the centre column to
        # 3.5 of the 4.5 mm half swing; a straight stitch keeps to the centre.
        zigzag = ink_columns(stitches(GOOD)[0])
        centre = tool.THUMBNAIL_SIZE[0] // 2
        half = (tool.THUMBNAIL_SIZE[0] - 2 * tool.THUMBNAIL_MARGIN) / 2
        self.assertLessEqual(abs(zigzag[0] - centre), 1)
        self.assertLessEqual(abs(zigzag[-1] - (centre + round(half * 3.5 / 4.5))), 1)
        straight = ink_columns(stitches(GOOD.replace("3.5", "0.0"))[0])
        self.assertLessEqual(straight[-1] - straight[0], 1)
        outputs = tool.build_outputs()
        for catalogue in list(tool.FIRST_NUMBERS) + ["Personal"]:
            folder_id = tool.STORED[catalogue][0] if catalogue in tool.STORED else tool.CATALOGUES[catalogue][0]
            folder = outputs[tool.IMPORT / f"INTERN_SEW_STITCHES{folder_id}.xml"]
            with self.subTest(catalogue):
                pictures = re.findall(r'<ID>44 </ID>\r\n<Def>"([A-Za-z0-9+/=]+)"</Def>', folder)
                self.assertEqual(len(pictures), folder.count('<Element v="CatalogEntry">'))
        self.assertNotIn("<ID>44 </ID>", outputs[tool.IMPORT / "INTERN_SEW_STITCHES13.xml"])

    def test_every_factory_stitch_has_an_object_id_no_other_catalogue_shares(self):
        # The sewing UI finds a stitch again by its KVD_PERSISTENT_OBJECT_ID (id 45) alone, over
        # every catalogue in turn: the id names one stitch, its import file and its pattern.
        outputs = tool.build_outputs()
        ids = []
        for catalogue, (folder_id, first) in tool.CATALOGUES.items():
            with self.subTest(catalogue):
                folder = outputs[tool.IMPORT / f"INTERN_SEW_STITCHES{folder_id}.xml"]
                found = [int(value) for value in re.findall(r"<ID>45 </ID>\r\n<Def>(\d+) </Def>", folder)]
                self.assertEqual(len(found), folder.count('<Element v="CatalogEntry">'))
                self.assertEqual(found, list(range(first, first + len(found))))
                for object_id in found:
                    stitch = outputs[tool.IMPORT / f"{catalogue}{object_id}.xml"]
                    self.assertIn(f'<ElementTreePacker ID="{object_id}">', stitch)
                    self.assertIn(f'<Pattern ID="{object_id}">', stitch)
                ids += found
        self.assertEqual(len(ids), len(set(ids)))
        # Every catalogue's files and nothing else beside the user's folders' stored entries.
        stitch_files = [path for path in outputs
                        if not path.name.startswith(("INTERN_SEW_STITCHES",) + tuple(tool.STORED))]
        self.assertEqual(len(stitch_files), len(ids))

    def test_the_users_folders_list_stored_combinations_of_factory_stitches_with_patterns_of_their_own(self):
        outputs = tool.build_outputs()
        factory_patterns = set()
        for catalogue in tool.CATALOGUES:
            for path, text in outputs.items():
                if path.name.startswith(catalogue):
                    factory_patterns.update(int(found) for found in re.findall(r'<Pattern ID="(\d+)">', text))
        stored_patterns = []
        for folder, (folder_id, entries) in tool.STORED.items():
            with self.subTest(folder):
                listing = outputs[tool.IMPORT / f"INTERN_SEW_STITCHES{folder_id}.xml"]
                self.assertEqual(re.findall(r'<Name>"([^"]+)"</Name>', listing), [name for name, _ in entries])
                found = [int(value) for value in re.findall(r"<ID>45 </ID>\r\n<Def>(\d+) </Def>", listing)]
                self.assertEqual(found, list(range(1, len(entries) + 1)))
                self.assertNotIn("<ID>78 </ID>", listing, "the user's entries are not read-only")
                for object_id, (_, picks) in zip(found, entries):
                    stored = outputs[tool.IMPORT / f"{folder}{object_id}.xml"]
                    self.assertIn(f'<ElementTreePacker ID="{object_id}">', stored)
                    titles = re.findall(r'<Pattern ID="\d+">\r\n<Title>([^<]+)</Title>', stored)
                    self.assertEqual(titles, [title for _, title in picks])
                    stored_patterns += [int(value) for value in re.findall(r'<Pattern ID="(\d+)">', stored)]
        self.assertEqual(len(stored_patterns), len(set(stored_patterns)))
        self.assertFalse(set(stored_patterns) & factory_patterns)
        self.assertTrue(all(pattern < tool.FIRST_FREE_PATTERN_ID for pattern in stored_patterns))
        # The personal pattern keeps the number of the stitch it was made from: the 3-step zigzag.
        self.assertIn("<ID>43 </ID>\r\n<Def>3 </Def>", outputs[tool.IMPORT / "INTERN_SEW_STITCHES10.xml"])

    def test_a_stored_entry_of_an_unknown_stitch_or_an_id_the_class_hands_out_is_refused(self):
        original_stored, original_catalog = tool.STORED, tool.CATALOG
        text = original_catalog.read_text()
        cases = [
            ("no factory stitch", {"Personal": (10, [("1", [("Practical", "Cross stitch")])])}, None),
            ("hands out the object id", tool.STORED, ("MyCombination", 2)),
        ]
        try:
            for expected, stored, next_id in cases:
                with self.subTest(expected), tempfile.TemporaryDirectory() as folder:
                    tool.STORED = stored
                    if next_id is not None:
                        changed = re.sub(r'(<Name>"' + next_id[0] + r'"</Name>.*?<nextObjIds>\s*<e>)\d+',
                                         lambda found: found.group(1) + str(next_id[1]), text, count=1, flags=re.S)
                        tool.CATALOG = pathlib.Path(folder) / original_catalog.name
                        tool.CATALOG.write_text(changed)
                    with self.assertRaisesRegex(tool.TableError, expected):
                        tool.build_outputs()
                    tool.CATALOG = original_catalog
        finally:
            tool.STORED, tool.CATALOG = original_stored, original_catalog

    def test_a_class_that_would_hand_out_an_id_of_its_factory_block_is_refused(self):
        # A stitch the user stores in a factory catalogue must not take an id that a factory
        # stitch of that catalogue has or a later one will get.
        original = tool.CATALOG
        text = original.read_text()
        cases = [("Practical", 108), ("Practical", 200), ("Utility", 410), ("Decorative", 2)]
        try:
            for catalogue, next_id in cases:
                with self.subTest(f"{catalogue} {next_id}"), tempfile.TemporaryDirectory() as folder:
                    changed, count = re.subn(r'(<Name>"' + catalogue + r'"</Name>.*?<nextObjIds>\s*<e>)\d+',
                                             lambda found: found.group(1) + str(next_id), text, count=1, flags=re.S)
                    self.assertEqual(count, 1)
                    tool.CATALOG = pathlib.Path(folder) / original.name
                    tool.CATALOG.write_text(changed)
                    with self.assertRaisesRegex(tool.TableError, f"the class {catalogue} hands out object ids"):
                        tool.build_outputs()
        finally:
            tool.CATALOG = original

    def test_every_stitch_a_user_picks_links_the_balance_across_the_feed(self):
        # A balance change reaches the processor only through a stitch's own SEW_BALANCE_X (id 12).
        outputs = tool.build_outputs()
        for path, text in outputs.items():
            if path.name.startswith(tuple(tool.FIRST_NUMBERS)):
                with self.subTest(path.name):
                    self.assertIn("<ID>12 </ID>\r\n<Min>-5.000000e-001 </Min>\r\n<Max>5.000000e-001 </Max>\r\n"
                                  "<Def>0.000000e+000 </Def>", text)

    def test_the_committed_files_are_those_of_the_tables(self):
        outputs = tool.build_outputs()
        self.assertTrue(any(path.name == "Practical108.xml" for path in outputs))
        for path, text in outputs.items():
            with self.subTest(path.name):
                self.assertEqual(path.read_bytes(), text.encode())


if __name__ == "__main__":
    unittest.main()
