#!/usr/bin/env python3
"""Checks the compiled help file against its sources: every page of the
project is in the CHM with the contents and the index, every page is in the
contents, and every link of the contents, the index and the pages names a
page in the CHM and an anchor that page has.

Usage: check_help_file.py CHMLS FILE.chm SOURCE_DIR"""
import pathlib
import re
import subprocess
import sys


def project_files(source):
    text = (source / "TivrelSpellerOLH.hhp").read_text(encoding="utf-8")
    files = text.split("[FILES]", 1)[1]
    return [line.strip() for line in files.splitlines() if line.strip() and not line.startswith("[")]


def chm_entries(chmls, chm):
    listing = subprocess.run([chmls, chm], check=True, capture_output=True, text=True).stdout
    return {line.split()[-1].lstrip("/") for line in listing.splitlines() if line.strip()}


def anchors(page_text):
    return set(re.findall(r'<a name="([^"]+)"', page_text))


def main():
    chmls, chm, source = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    faults = []
    entries = chm_entries(chmls, chm)
    pages = project_files(source)
    for name in pages + ["TivrelSpellerOLH.hhc", "TivrelSpellerOLH.hhk"]:
        if name not in entries:
            faults.append(f"{name} is not in {chm}")
    html = {p: (source / p).read_text(encoding="utf-8") for p in pages if p.endswith(".html")}

    def check_link(where, target):
        if re.match(r"[a-z]+:", target):
            return
        page, _, anchor = target.partition("#")
        page = page or where
        if page not in html or page not in entries:
            faults.append(f"{where}: link to {target}: no such page in the help file")
        elif anchor and anchor not in anchors(html[page]):
            faults.append(f"{where}: link to {target}: {page} has no anchor {anchor}")

    contents = (source / "TivrelSpellerOLH.hhc").read_text(encoding="utf-8")
    index = (source / "TivrelSpellerOLH.hhk").read_text(encoding="utf-8")
    for name, text in (("contents", contents), ("index", index)):
        locals_ = re.findall(r'<param name="Local" value="([^"]+)"', text)
        if not locals_:
            faults.append(f"the {name} is empty")
        for target in locals_:
            check_link(f"the {name}", target)
    for page in html:
        if f'value="{page}"' not in contents:
            faults.append(f"{page} is not in the contents")
    for page, text in html.items():
        for target in re.findall(r'href="([^"]+)"', text):
            if not target.endswith(".css"):
                check_link(page, target)
    for fault in faults:
        print(fault)
    print(f"{len(entries)} entries, {len(html)} pages checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
