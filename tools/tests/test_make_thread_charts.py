"""The colour-chart tool packs the same charts into the same archive bytes wherever it runs, keeps
every chart whole and in name order, and refuses a chart the UI would read otherwise than written:
a line that is not seven fields, a brand other than the file's name, a colour outside 0..255."""
import io
import os
import pathlib
import sys
import tempfile
import unittest
import zipfile

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import make_thread_charts as tool  # noqa: E402

CHART = b"0010,Brand,Red,-,200,10,10\r\n0023,Brand,Blue,-,10,10,200\r\n"


def pack(files, mtime=None):
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        for file_name, data in files.items():
            path = folder / file_name
            path.write_bytes(data)
            if mtime is not None:
                os.utime(path, (mtime, mtime))
        return tool.archive(tool.read_charts(folder))


class ThreadChartArchive(unittest.TestCase):
    def test_the_bytes_depend_only_on_the_charts(self):
        first = pack({"Brand.tch": CHART, "Pens.pch": CHART.replace(b"Brand", b"Pens")}, mtime=1_000_000_000)
        second = pack({"Pens.pch": CHART.replace(b"Brand", b"Pens"), "Brand.tch": CHART}, mtime=1_700_000_000)
        self.assertEqual(first, second)
        with zipfile.ZipFile(io.BytesIO(first)) as archive:
            self.assertEqual(archive.namelist(), ["Brand.tch", "Pens.pch"])
            self.assertEqual(archive.read("Brand.tch"), CHART)

    def test_other_files_stay_out(self):
        with zipfile.ZipFile(io.BytesIO(pack({"Brand.sch": CHART, "README.md": b"text"}))) as archive:
            self.assertEqual(archive.namelist(), ["Brand.sch"])

    def test_charts_the_ui_would_misread_are_refused(self):
        bad = {
            "six fields": b"1,Brand,Red,-,1,2\n",
            "eight fields": b"1,Brand,Red,-,1,2,3,4\n",
            "another brand": b"1,Other,Red,-,1,2,3\n",
            "colour above 255": b"1,Brand,Red,-,1,256,3\n",
            "no code": b",Brand,Red,-,1,2,3\n",
            "over-long line": b"1,Brand," + b"n" * 500 + b",-,1,2,3\n",
            "not ASCII": "1,Brand,R\u00f6d,-,1,2,3\n".encode("utf-8"),
            "empty": b"",
        }
        for what, data in bad.items():
            with self.subTest(what):
                with self.assertRaises(tool.ChartError):
                    pack({"Brand.tch": data})

    def test_the_factory_charts_pack(self):
        charts = tool.read_charts(tool.SOURCES)
        self.assertEqual(sorted(name.rsplit(".", 1)[1] for name, _ in charts), ["pch", "sch", "tch", "tch"])


if __name__ == "__main__":
    unittest.main()
