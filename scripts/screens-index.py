#!/usr/bin/env python3
"""Writes the contact sheet's index: one HTML page showing every PNG of the folder, grouped by the
window its name starts with ("CUIWinSetup-sewing1.png" belongs to CUIWinSetup), each with its name.
The screens whose tests failed (named in the CTest log, if given) are marked."""
import html
import os
import re
import sys


def main():
    if len(sys.argv) < 2:
        print("usage: screens-index.py FOLDER [CTEST_LOG]", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    failed = set()
    if len(sys.argv) > 2 and os.path.exists(sys.argv[2]):
        with open(sys.argv[2], encoding="utf-8", errors="replace") as log:
            failed = set(re.findall(r"pictures-actual/ui_tests/([^/\s]+?)\.png", log.read()))
    names = sorted(n for n in os.listdir(folder) if n.endswith(".png")) if os.path.isdir(folder) else []
    groups = {}
    for name in names:
        groups.setdefault(name.split("-", 1)[0], []).append(name)
    out = ["<!DOCTYPE html>", "<html><head><meta charset='utf-8'><title>Kvd screens</title>",
           "<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;margin:6px;"
           "vertical-align:top}img{border:1px solid #888;background:#fff}figcaption{font-size:12px}"
           ".differs{outline:3px solid #c00}</style></head><body>",
           "<h1>Kvd screens: %d pictures</h1>" % len(names)]
    if failed:
        out.append("<p>Framed in red: drawn otherwise than their reference (see build/test/pictures-actual/ui_tests/).</p>")
    out.append("<p>" + " ".join("<a href='#%s'>%s</a>" % (html.escape(g), html.escape(g)) for g in groups) + "</p>")
    for group, members in groups.items():
        out.append("<h2 id='%s'>%s (%d)</h2>" % (html.escape(group), html.escape(group), len(members)))
        for name in members:
            stem = name[:-4]
            mark = " class='differs'" if stem in failed else ""
            out.append("<figure><a href='%s'><img src='%s'%s></a><figcaption>%s</figcaption></figure>"
                       % (html.escape(name), html.escape(name), mark, html.escape(stem)))
    out.append("</body></html>")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
        page.write("\n".join(out) + "\n")
    print("contact sheet: %s (%d pictures)" % (os.path.join(folder, "index.html"), len(names)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
