#!/usr/bin/env python3
"""Reads a tab-separated report export back as a spreadsheet program would (csv's excel-tab dialect,
utf-8-sig) and compares it with the report's reviewed grid: each data row gives its cells column by
column, a heading its first cell alone, a total row its label, empty cells and its value.

    check_tab_export.py GRID_FIXTURE EXPORT_TXT
"""
import csv
import re
import sys

QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')


def unquote(text):
    return re.sub(r"\\(.)", r"\1", text)


def read_grid(path):
    title = sub_title = None
    cols = 0
    rows = []  # (kind, height, cells)
    for line in open(path, encoding="utf-8").read().split("\n"):
        if line.startswith("title: "):
            title = unquote(QUOTED.search(line).group(1))
        elif line.startswith("sub-title: "):
            sub_title = unquote(QUOTED.search(line).group(1))
        elif line.startswith("rows "):
            cols = int(re.search(r"cols (\d+)", line).group(1))
        elif line.startswith("row "):
            head = line.split(": ", 1)[1]
            exported = re.search(r"(\w[\w ]*) \(export\)", head)
            kind = exported.group(1) if exported else head.split(",")[0]
            height = int(re.search(r"(\d+) twips", head).group(1))
            rows.append((kind, height, []))
        elif line.startswith("  ") and rows:
            rows[-1][2].append(unquote(QUOTED.search(line).group(1)))
    return title, sub_title, cols, rows


def expected_rows(title, sub_title, cols, rows):
    out = []
    if title:
        out.append([title])
    if sub_title:
        out.append([sub_title])
    out.append(None)  # the date line: any text
    out.append([])
    for kind, height, cells in rows:
        if kind == "column titles" or height == 299:
            continue
        if kind == "data":
            out.append(cells)
        elif kind == "heading":
            out.append([cells[0]])
        elif kind == "total":
            out.append([cells[0]] + [""] * (cols - 2) + [cells[-1]])
        else:
            raise SystemExit("unknown row kind %r" % kind)
    return out


def main():
    grid_path, export_path = sys.argv[1], sys.argv[2]
    with open(export_path, newline="", encoding="utf-8-sig") as f:
        got = list(csv.reader(f, dialect="excel-tab"))
    want = expected_rows(*read_grid(grid_path))
    if len(got) != len(want):
        raise SystemExit("%s: %d lines, expected %d" % (export_path, len(got), len(want)))
    for n, (g, w) in enumerate(zip(got, want), 1):
        if w is None:
            if len(g) != 1 or not g[0].startswith("Date: "):
                raise SystemExit("line %d: %r is not the date line" % (n, g))
        elif g != w:
            raise SystemExit("line %d: %r, expected %r" % (n, g, w))
    print("%s: %d lines read back as the grid lays them out" % (export_path, len(got)))


if __name__ == "__main__":
    main()
