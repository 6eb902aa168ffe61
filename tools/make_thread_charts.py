#!/usr/bin/env python3
"""Packs the colour charts of the embroidery UI (tools/threadcharts: thread charts "*.tch", pen
charts "*.pch", crystal-stone charts "*.sch", text) into the working folder's archive
"EmbroideryThreadCharts.zip", from which the UI opens a chart by member name
("EmbroideryThreadCharts.zip|Kvdline.tch"). The build runs it when it assembles the factory data
set (cmake/KvdFactoryData.cmake):

    tools/make_thread_charts.py OUTPUT     writes the archive to OUTPUT (when its bytes differ)

A chart is named after its brand: every line of "<brand>.<ext>" names that brand in its second
field. Each line is "code,brand,name,-,red,green,blue". The archive is the same bytes for the same
charts on every host: members in name order, stored, with a fixed time stamp and attributes. A
chart that breaks these rules is an error (exit code 2)."""
import argparse
import pathlib
import re
import sys

# The same deterministic archive as the start-up scripts'.
from make_startup_scripts import archive, write_if_changed

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "tools" / "threadcharts"
MEMBER_NAME = re.compile(r"([A-Za-z0-9_-]+)\.(tch|pch|sch)")
# The longest line the UI reads whole.
MAX_LINE = 499


class ChartError(Exception):
    pass


def check_chart(name, brand, data):
    """Raises ChartError unless every line is a chart line of the brand."""
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError as error:
        raise ChartError(f"{name}: a chart is ASCII text (byte {error.start})") from None
    lines = [line for line in re.split(r"[\r\n]+", text) if line]
    if not lines:
        raise ChartError(f"{name}: no lines")
    for number, line in enumerate(lines, 1):
        fields = line.split(",")
        if len(line) > MAX_LINE or len(fields) != 7:
            raise ChartError(f"{name}:{number}: a line is seven fields of at most {MAX_LINE} characters")
        if fields[1] != brand:
            raise ChartError(f"{name}:{number}: the brand field is not {brand!r}")
        if not fields[0] or not all(f.isdigit() and 0 <= int(f) <= 255 for f in fields[4:]):
            raise ChartError(f"{name}:{number}: a code and three colour components 0..255")


def read_charts(folder):
    charts = []
    for path in sorted(folder.iterdir(), key=lambda p: p.name):
        match = MEMBER_NAME.fullmatch(path.name)
        if not path.is_file() or match is None:
            continue
        data = path.read_bytes()
        check_chart(path.name, match.group(1), data)
        charts.append((path.name, data))
    if not charts:
        raise ChartError(f"{folder}: no charts")
    return charts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sources", type=pathlib.Path, default=SOURCES, help="the folder of the charts")
    parser.add_argument("output", type=pathlib.Path, help="the archive to write")
    options = parser.parse_args()
    try:
        wanted = archive(read_charts(options.sources))
    except ChartError as error:
        print(f"make_thread_charts: {error}", file=sys.stderr)
        return 2
    write_if_changed(options.output, wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main())
