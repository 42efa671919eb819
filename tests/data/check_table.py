#!/usr/bin/python3
"""Checks the built unit database against its source.

Usage: check_table.py ZIRUDIZI_DBF UNITS_CSV SCHEMA DBF_TOOL

Reads the table twice, with python3-dbfread (an independent reader) and with
our own table component (`dbf dump --format json`), and requires both to
agree with the CSV row for row: the same texts, the same OLD flag, and Mult
and Add as the very 64-bit double that the CSV text reads as.  The Mult and
Add cells must hold the CSV's decimal text itself, every digit, since the
program reads them at extended precision.  The header must
carry the language byte of Windows-1250 and exactly the fields of the schema.
Prints "N passed, N failed"; exits non-zero when anything failed.
"""

import decimal
import json
import math
import struct
import subprocess
import sys

import dbfread

from check_units import (TABLE_COLUMNS as TABLE_FIELDS, TEXT_COLUMNS as TEXT_FIELDS, Report,
                         read_rows, read_schema, same_double)

NUMBER_FIELDS = ["Mult", "Add"]
LANGUAGE_BYTE_1250 = 0xC8  # the standard mark of Windows-1250


def expected_row(row):
    """What a reader must deliver for a CSV row: texts without trailing blanks
    (the table keeps none), the flag as a truth value, numbers as doubles."""
    out = {name: row[name].rstrip(" ") for name in TEXT_FIELDS}
    out["OLD"] = row["OLD"] == "T"
    for name in NUMBER_FIELDS:
        out[name] = float(row[name])
    return out


def bits(x):
    return struct.pack("<d", x).hex() if isinstance(x, float) else repr(x)


def compare(report, reader, got_rows, rows):
    """got_rows: one dict per record, values as the reader delivers them."""
    report.check(len(got_rows) == len(rows), "%s reads %d records for %d CSV rows"
                 % (reader, len(got_rows), len(rows)))
    wrong = []
    for index, (got, row) in enumerate(zip(got_rows, rows), start=1):
        want = expected_row(row)
        for name in TABLE_FIELDS:
            value = got.get(name)
            if name in NUMBER_FIELDS:
                same = (isinstance(value, (int, float)) and not isinstance(value, bool)
                        and math.isfinite(value)
                        and same_double(float(value), want[name]))
            else:
                same = value == want[name]
            if not same:
                wrong.append("record %d (%s) %s: %r (%s), CSV %r (%s)"
                             % (index, row["Name_E"], name, value, bits(value), want[name], bits(want[name])))
    report.check(not wrong, "%s agrees with the CSV in every field of every record" % reader, wrong)


def check_header(report, dbf_path, schema):
    with open(dbf_path, "rb") as f:
        header = f.read(32)
        count = (struct.unpack("<H", header[8:10])[0] - 33) // 32 if len(header) == 32 else 0
        descriptors = [f.read(32) for _ in range(count)]
    if not report.check(len(header) == 32, "the table has a 32-byte header"):
        return
    report.check(header[0] == 0x03, "version byte 0x03 (found 0x%02X)" % header[0])
    report.check(header[29] == LANGUAGE_BYTE_1250,
                 "language byte 0x%02X, Windows-1250 (found 0x%02X)" % (LANGUAGE_BYTE_1250, header[29]))
    found = []
    for d in descriptors:
        name = d[:11].split(b"\0", 1)[0].decode("ascii", "replace")
        found.append((name, chr(d[11]), d[16], d[17]))
    report.check(found == schema, "the fields are exactly those of the schema",
                 ["found    %s" % found, "expected %s" % schema] if found != schema else [])


def number_cells(dbf_path, names):
    """Each record's cells of the named fields, as the stripped text the file
    holds, read from the file's bytes."""
    with open(dbf_path, "rb") as f:
        data = f.read()
    count = struct.unpack("<I", data[4:8])[0]
    start, size = struct.unpack("<HH", data[8:12])
    places, offset = {}, 1
    for k in range((start - 33) // 32):
        d = data[32 + 32 * k: 64 + 32 * k]
        places[d[:11].split(b"\0", 1)[0].decode("ascii").lower()] = (offset, d[16])
        offset += d[16]
    records = []
    for index in range(count):
        record = {}
        for name in names:
            at, length = places[name.lower()]
            cell = data[start + index * size + at: start + index * size + at + length]
            record[name] = cell.decode("ascii", "replace").strip()
        records.append(record)
    return records


def check_factor_cells(report, dbf_path, rows):
    """The Mult and Add cells hold the CSV's decimal value exactly."""
    wrong = []
    for index, (cells, row) in enumerate(zip(number_cells(dbf_path, NUMBER_FIELDS), rows)):
        for name in NUMBER_FIELDS:
            try:
                same = decimal.Decimal(cells[name]) == decimal.Decimal(row[name])
            except decimal.InvalidOperation:
                same = False
            if not same:
                wrong.append("record %d (%s) %s: cell %r, CSV %s" % (index + 1, row["Name_E"], name, cells[name], row[name]))
    report.check(not wrong, "the Mult and Add cells hold every digit of the CSV", wrong)


def read_with_dbfread(path):
    table = dbfread.DBF(path, encoding="cp1250", char_decode_errors="strict",
                        ignore_missing_memofile=True, load=True)
    rows = [dict(record) for record in table.records]
    deleted = len(table.deleted)
    return rows, deleted


def read_with_own_component(path, tool):
    done = subprocess.run([tool, "dump", path, "--format", "json", "--deleted"],
                          capture_output=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError("dbf dump failed (%d): %s" % (done.returncode,
                                                         done.stderr.decode("utf-8", "replace")))
    document = json.loads(done.stdout.decode("utf-8"))
    records = document["records"]
    rows = [r["values"] for r in records]
    deleted = sum(1 for r in records if r["deleted"])
    recnos = [r["recno"] for r in records]
    return rows, deleted, recnos


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    dbf_path, csv_path, schema_path, tool = argv[1:]
    report = Report()
    rows = read_rows(csv_path)[1]
    order, fields = read_schema(schema_path)
    schema = [(name,) + fields[name] for name in order]
    check_header(report, dbf_path, schema)
    check_factor_cells(report, dbf_path, rows)

    try:
        got, deleted = read_with_dbfread(dbf_path)
    except (OSError, ValueError, UnicodeDecodeError) as err:
        report.check(False, "dbfread reads the table", [str(err)])
    else:
        report.check(deleted == 0, "dbfread finds no deleted record (found %d)" % deleted)
        compare(report, "dbfread", got, rows)

    try:
        got, deleted, recnos = read_with_own_component(dbf_path, tool)
    except (OSError, ValueError, KeyError, RuntimeError, subprocess.SubprocessError) as err:
        report.check(False, "the table component reads the table", [str(err)])
    else:
        report.check(deleted == 0, "the table component finds no deleted record (found %d)" % deleted)
        report.check(recnos == list(range(1, len(recnos) + 1)),
                     "the table component numbers the records 1, 2, 3 ...")
        compare(report, "the table component", got, rows)

    print("%d passed, %d failed" % (report.passed, report.failed))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
