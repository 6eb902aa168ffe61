"""The start-up script tool packs the same scripts into the same archive bytes whenever and wherever
it runs, keeps every script whole and in name order, and refuses files that are no script."""
import io
import os
import pathlib
import sys
import tempfile
import unittest
import zipfile

# The tool is a script beside this folder, imported as a module (without leaving a compiled copy
# in the source tree).
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import make_startup_scripts as tool  # noqa: E402

SCRIPT = b'<?xml version="1.0"?>\n<root><CCmdComposite><Commands></Commands></CCmdComposite></root>\n'


def pack(files, mtime=None):
    """The archive of a folder holding the given files (name -> bytes)."""
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        for file_name, data in files.items():
            path = folder / file_name
            path.write_bytes(data)
            if mtime is not None:
                os.utime(path, (mtime, mtime))
        return tool.archive(tool.read_scripts(folder))


class StartupScriptArchive(unittest.TestCase):
    def test_the_bytes_do_not_depend_on_file_times_or_creation_order(self):
        first = pack({"b.xml": SCRIPT, "_a.xml": SCRIPT + b" "}, mtime=1_000_000_000)
        second = pack({"_a.xml": SCRIPT + b" ", "b.xml": SCRIPT}, mtime=1_700_000_000)
        self.assertEqual(first, second)

    def test_members_are_whole_stored_and_in_name_order(self):
        files = {"z.xml": SCRIPT, "_action_x.xml": SCRIPT.replace(b"root", b"ROOT"), "a.xml": SCRIPT + b"\n"}
        with zipfile.ZipFile(io.BytesIO(pack(files))) as archive:
            self.assertEqual(archive.namelist(), ["_action_x.xml", "a.xml", "z.xml"])
            for info in archive.infolist():
                with self.subTest(member=info.filename):
                    self.assertEqual(info.compress_type, zipfile.ZIP_STORED)
                    self.assertEqual(info.date_time, tool.TIMESTAMP)
                    self.assertEqual(archive.read(info), files[info.filename])

    def test_refused_folders(self):
        cases = [
            ("a name with a blank", {"a b.xml": SCRIPT}),
            ("a file that is not XML by name", {"notes.txt": SCRIPT}),
            ("a script without the XML declaration", {"a.xml": b"<root/>"}),
            ("an empty script", {"a.xml": b""}),
            ("a script that is not ASCII", {"a.xml": SCRIPT + "\u00e9".encode()}),
            ("no scripts at all", {}),
        ]
        for what, files in cases:
            with self.subTest(what):
                with self.assertRaises(tool.ScriptError):
                    pack(files)

    def test_the_archive_holds_the_scripts_the_machine_runs(self):
        with zipfile.ZipFile(io.BytesIO(tool.archive(tool.read_scripts(tool.SOURCES)))) as archive:
            names = set(archive.namelist())
        for member in ("_action_startusc.xml", "_action_stopusc.xml", "_action_resumeusc.xml",
                       "_action_startkickback.xml", "_action_calibratepfphandler.xml", "_action_calibratetta.xml"):
            with self.subTest(member):
                self.assertIn(member, names)


if __name__ == "__main__":
    unittest.main()
