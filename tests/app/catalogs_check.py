#!/usr/bin/env python3
"""The window's catalogs are whole and current.

    catalogs_check.py --lupdate LUPDATE --include DIR --options="OPTIONS"
                      --ts A.ts [B.ts ...] --sources FILE ...

Fails when a catalog has a message left unfinished, empty or marked vanished or
obsolete, or a translation that drops or adds a %1-style place marker; then runs
lupdate with the sources on a copy of each catalog and fails when that adds a text
(a source text with no translation) or retires one (an entry no source uses).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

STALE = ("unfinished", "vanished", "obsolete")


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            yield context.findtext("name"), message


def markers(text):
    return sorted(set(re.findall(r"%\d", text or "")))


def problems_in(path):
    found = []
    for context, message in messages(path):
        source = message.findtext("source")
        translation = message.find("translation")
        where = f"{os.path.basename(path)}: {context}: {source!r}"
        kind = translation.get("type") if translation is not None else "missing"
        if kind in STALE or kind == "missing":
            found.append(f"{where} is {kind}")
            continue
        forms = [f.text for f in translation.iter("numerusform")] or [translation.text]
        if not all(forms):
            found.append(f"{where} has an empty translation")
        for form in forms:
            if markers(form) != markers(source):
                found.append(f"{where}: {form!r} has markers {markers(form)}, "
                             f"the source {markers(source)}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--include", required=True)
    parser.add_argument("--options", default="", help="lupdate's options, in one argument")
    parser.add_argument("--ts", nargs="+", required=True)
    parser.add_argument("--sources", nargs="+", required=True)
    args = parser.parse_args()

    problems = []
    for path in args.ts:
        problems += problems_in(path)
    with tempfile.TemporaryDirectory(prefix="ombrix-catalogs-") as tmp:
        copies = [shutil.copy(path, tmp) for path in args.ts]
        result = subprocess.run([args.lupdate, "-I", args.include, *args.options.split(),
                                 *args.sources, "-ts", *copies],
                                capture_output=True, text=True)
        if result.returncode != 0:
            problems.append(f"lupdate failed:\n{result.stdout}{result.stderr}")
        # lupdate warns of a tr() it cannot place in a context: that text would
        # never be found at run time.
        warnings = [line for line in result.stderr.splitlines() if "warning" in line.lower()
                    or re.search(r":\d+: ", line)]
        problems += [f"lupdate: {line}" for line in warnings]
        for copy in copies:
            problems += [f"after lupdate, {p}" for p in problems_in(copy)]
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{len(args.ts)} catalogs, each whole and current: "
          f"{sum(1 for _ in messages(args.ts[0]))} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
