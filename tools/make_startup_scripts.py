#!/usr/bin/env python3
"""Packs the start-up command scripts (tools/startupscripts/*.xml, text) into the internal drive's
script archive "startupscripts.zip", from which the machine runs them by member name
("startupscripts.zip|_action_startusc.xml"). The build runs it when it assembles the factory data
set (cmake/KvdFactoryData.cmake):

    tools/make_startup_scripts.py OUTPUT     writes the archive to OUTPUT (when its bytes differ)
    tools/make_startup_scripts.py --sources DIR OUTPUT
                                             packs the scripts of DIR instead (the external
                                             application's archive "qmscripts.zip" from tools/qmscripts)

The archive is the same bytes for the same scripts on every host: members in the order of their
names, stored without compression (a deflated member would depend on the zlib at hand), with a
fixed time stamp and fixed attributes. A script name that is not plain ASCII, or a script that is
empty or not XML text, is an error (exit code 2)."""
import argparse
import io
import pathlib
import re
import sys
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "tools" / "startupscripts"
# The earliest time a ZIP entry can carry: no member depends on when it was packed.
TIMESTAMP = (1980, 1, 1, 0, 0, 0)
# Plain files, readable by everyone, as an archiver on a Unix host writes them.
FILE_ATTRIBUTES = 0o100644 << 16
MEMBER_NAME = re.compile(r"[A-Za-z0-9_.-]+\.xml")


class ScriptError(Exception):
    pass


def read_scripts(folder):
    """The scripts of the folder as (member name, bytes), in the order of their names."""
    scripts = []
    for path in sorted(folder.iterdir(), key=lambda p: p.name):
        if not path.is_file():
            continue
        if not MEMBER_NAME.fullmatch(path.name):
            raise ScriptError(f"{path.name}: a script is named with letters, digits, '_', '.', '-' and ends in .xml")
        data = path.read_bytes()
        if not data.lstrip().startswith(b"<?xml"):
            raise ScriptError(f"{path.name}: a script begins with the XML declaration")
        try:
            data.decode("ascii")
        except UnicodeDecodeError as error:
            raise ScriptError(f"{path.name}: a script is ASCII text (byte {error.start})") from None
        scripts.append((path.name, data))
    if not scripts:
        raise ScriptError(f"{folder}: no scripts")
    return scripts


def archive(scripts):
    """The archive's bytes."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression=zipfile.ZIP_STORED) as zip_file:
        for name, data in scripts:
            info = zipfile.ZipInfo(name, date_time=TIMESTAMP)
            info.compress_type = zipfile.ZIP_STORED
            info.create_system = 3
            info.external_attr = FILE_ATTRIBUTES
            zip_file.writestr(info, data)
    return buffer.getvalue()


def write_if_changed(output, wanted):
    """Writes the bytes to the path unless it holds them already, so that the build's time stamps
    move only for a changed archive."""
    present = output.read_bytes() if output.is_file() else None
    if present != wanted:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_bytes(wanted)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sources", type=pathlib.Path, default=SOURCES, help="the folder of the scripts")
    parser.add_argument("output", type=pathlib.Path, help="the archive to write")
    options = parser.parse_args()
    try:
        wanted = archive(read_scripts(options.sources))
    except ScriptError as error:
        print(f"make_startup_scripts: {error}", file=sys.stderr)
        return 2
    write_if_changed(options.output, wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main())
