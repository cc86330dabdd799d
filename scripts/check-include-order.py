#!/usr/bin/env python3
# Checks that every #include "folder/..." in src/ runs down the house, never up.
#
# The folders stand in this order, lowest first:
#   core, platform, ui, security, startup, views, categories, fiscal_years, organisation,
#   records, reports, maintenance, help_update, calendar, app
# A file may include from its own folder and from any folder below it. An interface that two folders
# share sits in the lower of the two (or in core/): the folder that implements a seam and the folder
# that calls it both reach it by looking down, so no arrow runs back up and the main window's folder
# never becomes a shelf that lower folders borrow from.
#
# Headers must obey the order without exception. A source file whose upward include is still to be
# undone is listed below with the header it reaches; an entry that no longer matches a real include
# fails too, so the list only shrinks.
#
# Usage: scripts/check-include-order.py [source root]   (the default is the repository's own)
import os
import re
import sys

ORDER = [
    "core", "platform", "ui", "security", "startup", "views", "categories", "fiscal_years",
    "organisation", "records", "reports", "maintenance", "help_update", "calendar", "app",
]

# (source file, included header): an upward include of a source file let through while its move is
# under way, each named; none now. An entry that no longer matches a real include fails the check.
PENDING: set = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/([^"]+)"')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    src = os.path.join(root, "src")
    rank = {folder: i for i, folder in enumerate(ORDER)}
    faults = []
    seen_pending = set()
    for folder in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        if folder not in rank:
            faults.append(f"src/{folder}/: a folder the order does not name; add it to ORDER")
            continue
        for dirpath, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target, header = m.group(1), f"{m.group(1)}/{m.group(2)}"
                        if target not in rank:
                            faults.append(f"{rel}:{number}: includes {header} from a folder the order does not name")
                        elif rank[target] > rank[folder]:
                            if name.endswith(".cpp") and (rel, header) in PENDING:
                                seen_pending.add((rel, header))
                                continue
                            faults.append(f"{rel}:{number}: {folder}/ includes {header} from the higher folder "
                                          f"{target}/; move the interface down")
    for rel, header in sorted(PENDING - seen_pending):
        faults.append(f"{rel}: no longer includes {header}; remove it from PENDING")
    for fault in faults:
        print(fault)
    if faults:
        print(f"include order: {len(faults)} fault(s); order, lowest first: {', '.join(ORDER)}")
        return 1
    print("include order: every include runs down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
