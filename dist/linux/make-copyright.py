#!/usr/bin/env python3
"""Writes the package's machine-readable copyright file (DEP-5) from the credits under assets/.

    make-copyright.py ASSETS OUT [--system-fonts]

Every shipped photo, sound, font and icon must be covered by a credits line: a file that is not stops the
build with its name, so new content cannot ship without its licence. --system-fonts leaves the fonts out
(the package then depends on Debian's font packages instead of carrying copies).
"""
import fnmatch
import pathlib
import re
import struct
import sys

# Licence names as the credits write them -> DEP-5 short names.
LICENCES = {
    "gpl-2+": "GPL-2+", "gpl-2": "GPL-2", "lgpl-3": "LGPL-3", "cc-by-sa-4.0": "CC-BY-SA-4.0",
    "cc-by-sa-3.0": "CC-BY-SA-3.0", "cc-by-3.0": "CC-BY-3.0", "cc0": "CC0-1.0", "cc0-1.0": "CC0-1.0",
    "public domain": "public-domain", "sil ofl 1.1": "OFL-1.1", "mit": "Expat", "expat": "Expat", "expat/mit": "Expat",
    "cc-by-4.0": "CC-BY-4.0", "cc-by-sa 4.0": "CC-BY-SA-4.0", "bsd-2-clause": "BSD-2-clause",
    "bsd-3-clause": "BSD-3-clause", "cc-by-2.0": "CC-BY-2.0",
}
COMMON = {"GPL-2+": "GPL-2", "GPL-2": "GPL-2", "LGPL-3": "LGPL-3", "CC0-1.0": "CC0-1.0"}
URLS = {
    "CC-BY-SA-4.0": "https://creativecommons.org/licenses/by-sa/4.0/legalcode",
    "CC-BY-SA-3.0": "https://creativecommons.org/licenses/by-sa/3.0/legalcode",
    "CC-BY-3.0": "https://creativecommons.org/licenses/by/3.0/legalcode",
    "CC-BY-4.0": "https://creativecommons.org/licenses/by/4.0/legalcode",
    "CC-BY-2.0": "https://creativecommons.org/licenses/by/2.0/legalcode",
    "BSD-2-clause": "https://opensource.org/license/bsd-2-clause",
    "BSD-3-clause": "https://opensource.org/license/bsd-3-clause",
    "OFL-1.1": "https://openfontlicense.org/open-font-license-official-text/",
}
SUMMARIES = {
    "CC-BY-SA-4.0": "Creative Commons Attribution-ShareAlike 4.0 International.",
    "CC-BY-SA-3.0": "Creative Commons Attribution-ShareAlike 3.0 Unported.",
    "CC-BY-3.0": "Creative Commons Attribution 3.0 Unported.",
    "CC-BY-4.0": "Creative Commons Attribution 4.0 International.",
    "CC-BY-2.0": "Creative Commons Attribution 2.0 Generic.",
    "BSD-2-clause": "The two-clause BSD licence.",
    "BSD-3-clause": "The three-clause BSD licence.",
    "OFL-1.1": "SIL Open Font License, version 1.1.",
}


def fail(why):
    sys.exit("make-copyright: " + why)


def licence(name, where):
    key = name.strip().lower()
    if key not in LICENCES:
        fail(f"{where}: licence '{name}' has no DEP-5 name here; add it to LICENCES")
    return LICENCES[key]


def table_rows(path):
    """The body rows of the first markdown table in path, as lists of cells."""
    rows, seen_rule = [], False
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.startswith("|"):
            if seen_rule:
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if all(re.fullmatch(r":?-+:?", c) for c in cells):
            seen_rule = True
        elif seen_rule:
            rows.append(cells)
    return rows


def font_copyright(path):
    """The copyright notice (name id 0) of a TrueType font."""
    data = path.read_bytes()
    tables = struct.unpack(">H", data[4:6])[0]
    for i in range(tables):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag != b"name":
            continue
        _, count, strings = struct.unpack(">HHH", data[offset:offset + 6])
        for j in range(count):
            pid, eid, _, nid, length, off = struct.unpack(">6H", data[offset + 6 + 12 * j:offset + 18 + 12 * j])
            if nid == 0:
                raw = data[offset + strings + off:offset + strings + off + length]
                return raw.decode("utf-16-be" if pid in (0, 3) else "latin-1").strip()
    fail(f"{path}: no copyright notice in the font")


def stanzas(assets, system_fonts):
    out = []  # (files patterns, copyright, licence, comment)
    for row in table_rows(assets / "content" / "CREDITS.md"):
        # Rows copied from the busy-photo list carry its longer layout: file, package, source in the
        # package, size, licence, author, what is in it.
        if len(row) == 8:
            levels, file, package, where, _, lic, author, _ = row
            lic = re.split(r"[;(]", lic)[0]
            source = f"{package}, {where}"
        elif len(row) == 5:
            levels, file, author, lic, source = row
        else:
            fail(f"content credits: a row of {len(row)} cells: {' | '.join(row)}")
        pats = [f"assets/LevelImages/{lvl.strip()}_*" for lvl in levels.split(",")]
        out.append((pats, author, licence(lic, f"content credits, {file}"),
                    f"Edited and altered from {file}: {source}."))
    for file, _, author, lic, source in table_rows(assets / "audio" / "CREDITS.md"):
        out.append(([f"assets/audio/{file}"], author, licence(lic, f"audio credits, {file}"),
                    f"Loudness-adjusted re-encoding from {source}."))
    if not system_fonts:
        for files, _, lic, package in table_rows(assets / "fonts" / "CREDITS.md"):
            for file in [f.strip() for f in files.split(",")]:
                out.append(([f"assets/fonts/{file}"], font_copyright(assets / "fonts" / file),
                            licence(lic, f"font credits, {file}"), f"Also in Debian as {package}."))
    icons = (assets / "ui" / "icons" / "CREDITS.md").read_text(encoding="utf-8")
    m = re.search(r"Copyright ([^,\n]+), (MIT) licence", icons)
    if not m:
        fail("ui/icons/CREDITS.md: no 'Copyright HOLDER, MIT licence' line")
    out.append((["assets/ui/icons/*"], m.group(1), licence(m.group(2), "icon credits"),
                "Rasterised from Bootstrap Icons (Debian package bootstrap-icons)."))
    return out, icons


def check_coverage(assets, found, system_fonts):
    shipped = [p for folder in ("LevelImages", "audio", "fonts", "ui") for p in (assets / folder).rglob("*")
               if p.is_file() and p.suffix != ".md" and not (system_fonts and folder == "fonts")]
    pats = [pat for files, *_ in found for pat in files]
    missing = [str(p.relative_to(assets)) for p in shipped
               if not any(fnmatch.fnmatch("assets/" + str(p.relative_to(assets)), pat) for pat in pats)]
    if missing:
        fail("no credits line covers: " + ", ".join(sorted(missing)))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 2:
        fail("usage: make-copyright.py ASSETS OUT [--system-fonts]")
    assets, out = pathlib.Path(args[0]), pathlib.Path(args[1])
    system_fonts = "--system-fonts" in sys.argv
    found, icon_credits = stanzas(assets, system_fonts)
    check_coverage(assets, found, system_fonts)

    text = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
            "Upstream-Name: doubletake", "",
            "Files: *", "Copyright: 2026 The Double Take developers", "License: LicenseRef-DoubleTake",
            "Comment: The game's code, levels, strings and icon. The project names no licence yet.", ""]
    used = []
    for files, holder, lic, comment in found:
        text += [f"Files: {' '.join(files)}", f"Copyright: {holder}", f"License: {lic}", f"Comment: {comment}", ""]
        if lic not in used:
            used.append(lic)
    text += ["License: LicenseRef-DoubleTake", " All rights reserved by the Double Take developers until the",
             " project chooses a licence.", ""]
    for lic in used:
        text.append(f"License: {lic}")
        if lic in COMMON:
            text.append(f" On Debian systems the full text is in /usr/share/common-licenses/{COMMON[lic]}.")
        elif lic == "public-domain":
            text.append(" The work is in the public domain; no rights are reserved.")
        elif lic == "Expat":
            body = [l[1:].strip() for l in icon_credits.splitlines() if l.startswith(">")]
            text += [" " + (l if l else ".") for l in body]
        else:
            text += [" " + SUMMARIES[lic], f" The full text is at {URLS[lic]}."]
        text.append("")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("\n".join(text).rstrip("\n") + "\n", encoding="utf-8")


main()
