"""The package index check: a tree whose index has a line for each package folder passes, and an
index that misses a folder or names one that is gone fails with one breach naming it."""
import importlib.util
import os
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "check-structure.py"
found = importlib.util.spec_from_file_location("check_structure", SCRIPT)
check = importlib.util.module_from_spec(found)
found.loader.exec_module(check)

TABLE = """low:
high: low
fuzz: *
"""

# Folders of the small tree, each with one source unless it says otherwise.
FOLDERS = ["low/AAA", "low/AAAI", "high/BBB", "high/tests", "low/testsupport", "fuzz/some_target"]

HEADER = "| Code | Top folder | Plain name | Thread | Interface package |\n|---|---|---|---|---|\n"
COMPLETE = ["| `AAA` | `low` | a | callers' | `AAAI` |",
            "| `AAAI` | `low` | a's interface | callers' | - |",
            "| `BBB` | `high` | b | `BBB` | - |"]


class PackageIndex(unittest.TestCase):
    def run_check(self, lines, extra_folders=(), empty_folders=(), with_index=True):
        with tempfile.TemporaryDirectory() as root:
            for folder in FOLDERS + list(extra_folders):
                os.makedirs(os.path.join(root, folder))
                pathlib.Path(root, folder, "Code.h").write_text("// code\n")
            for folder in empty_folders:
                os.makedirs(os.path.join(root, folder, "deeper"))
            pathlib.Path(root, "structure.txt").write_text(TABLE)
            os.makedirs(os.path.join(root, "docs"))
            index = os.path.join(root, "docs", "packages.md")
            if with_index:
                pathlib.Path(index).write_text("# Packages\n\n" + HEADER + "\n".join(lines) + "\n")
            structure = check.Structure(os.path.join(root, "structure.txt"))
            return check.check_packages(structure, root, index)

    def test_each_fault_gives_a_breach_naming_the_folder(self):
        cases = [
            # (what, index lines, folders added to the tree, the breaches expected)
            ("complete", COMPLETE, [], []),
            ("a package folder without a line", COMPLETE, ["high/CCC"],
             ["docs/packages.md: package folder 'high/CCC' has no line"]),
            ("a line whose folder is gone", COMPLETE + ["| `OLD` | `high` | gone | - | - |"], [],
             ["docs/packages.md:8: 'high/OLD' is no package folder of the tree"]),
            ("a line under the wrong top folder", COMPLETE[:2] + ["| `BBB` | `low` | b | `BBB` | - |"], [],
             ["docs/packages.md: package folder 'high/BBB' has no line",
              "docs/packages.md:7: 'low/BBB' is no package folder of the tree"]),
            ("a folder listed twice", COMPLETE + [COMPLETE[2]], [],
             ["docs/packages.md:8: 'high/BBB' has a line already (line 7)"]),
        ]
        for what, lines, extra, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.run_check(lines, extra), expected)

    def test_a_missing_index_is_one_breach_not_a_crash(self):
        breaches = self.run_check([], with_index=False)
        self.assertEqual(len(breaches), 1)
        self.assertTrue(breaches[0].startswith("docs/packages.md: cannot be read"), breaches[0])

    def test_folders_without_code_tests_and_fuzz_targets_are_no_packages(self):
        # tests/, testsupport/, the fuzz target and a folder that holds no source need no line.
        self.assertEqual(self.run_check(COMPLETE, empty_folders=["high/data_only"]), [])


GUIDE = """# Guide

## Bounded resources and their limits

| Entry | What it fills | Limit | What the sender sees | Test |
|---|---|---|---|---|
{rows}

## Another section

| A | Test |
|---|---|
| not checked | none |
"""


class BoundsTable(unittest.TestCase):
    def run_check(self, rows):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "low", "tests"))
            pathlib.Path(root, "low", "tests", "LowTest.cpp").write_text(
                "TEST(Low, RefusesOnePastItsBound) {}\nTEST_F(LowFixture, KeepsTheNewest) {}\n")
            guide = pathlib.Path(root, "DEVELOPING.md")
            guide.write_text(GUIDE.format(rows="\n".join(rows)))
            return check.check_bounds(root, str(guide))

    def test_rows_with_existing_tests_a_bounded_resources_row_or_not_driven_pass(self):
        self.assertEqual(self.run_check(["| a | b | c | d | `Low.RefusesOnePastItsBound` |",
                                         "| a | b | c | d | `LowFixture.KeepsThe…`; row `Timers` |",
                                         "| a | b | c | d | not driven (65 535 objects) |"]), [])

    def test_a_row_without_a_test_or_naming_a_missing_one_is_a_breach(self):
        cases = {
            "no test": ("| a | b | c | d | - |", "the row names no test"),
            "a test that is gone": ("| a | b | c | d | `Low.RefusesTwice` |", "no test Low.RefusesTwice"),
            "a beginning no test has": ("| a | b | c | d | `High.Refuses…` |", "no test High.Refuses…"),
        }
        for what, (row, expected) in cases.items():
            with self.subTest(what):
                breaches = self.run_check([row])
                self.assertEqual(len(breaches), 1, breaches)
                self.assertTrue(breaches[0].endswith(expected), breaches[0])


if __name__ == "__main__":
    unittest.main()
