#!/usr/bin/python3
"""Writes the factors of units.csv into the built unit table, every digit.

    write_factors.py TABLE UNITS_CSV

The dbf tool's import stores a number through a double, so the Mult and Add
cells it writes hold a double's 18 digits. The program reads these cells at
extended precision; this puts the CSV's own text into them instead, in
fixed point with the field's decimals, right-aligned. Each record must still
hold the CSV row's value as the import wrote it (same order, same double),
and the text must fit its cell without rounding; otherwise nothing is
written and the exit status is 1.
"""

import csv
import decimal
import struct
import sys

FIELDS = ("Mult", "Add")


def layout(header_bytes, f):
    """{field name: (offset in the record, length, decimals, type)}."""
    count = (struct.unpack("<H", header_bytes[8:10])[0] - 33) // 32
    fields, offset = {}, 1
    for _ in range(count):
        d = f.read(32)
        name = d[:11].split(b"\0", 1)[0].decode("ascii").lower()
        fields[name] = (offset, d[16], d[17], chr(d[11]))
        offset += d[16]
    return fields


def cell_text(text, length, decimals):
    value = decimal.Decimal(text)
    quantum = decimal.Decimal(1).scaleb(-decimals)
    with decimal.localcontext() as ctx:
        ctx.prec = 400
        fixed = value.quantize(quantum)
        if fixed != value:
            raise ValueError("%s has more than %d decimals" % (text, decimals))
    cell = format(fixed, "f")
    if len(cell) > length:
        raise ValueError("%s needs %d characters, the cell has %d" % (text, len(cell), length))
    return cell.rjust(length).encode("ascii")


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    table, source = argv[1:]
    with open(source, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, strict=True))
    with open(table, "r+b") as f:
        header = f.read(32)
        records = struct.unpack("<I", header[4:8])[0]
        start = struct.unpack("<H", header[8:10])[0]
        size = struct.unpack("<H", header[10:12])[0]
        fields = layout(header, f)
        if records != len(rows):
            print("%s: %d records for %d CSV rows" % (table, records, len(rows)), file=sys.stderr)
            return 1
        writes = []
        for number, row in enumerate(rows, start=1):
            for name in FIELDS:
                offset, length, decimals, kind = fields[name.lower()]
                place = start + (number - 1) * size + offset
                f.seek(place)
                stored = f.read(length).decode("ascii")
                try:
                    if kind not in "NF" or float(stored) != float(row[name]):
                        raise ValueError("the cell holds %r" % stored.strip())
                    writes.append((place, cell_text(row[name], length, decimals)))
                except ValueError as err:
                    print("%s: record %d, field %s: %s" % (table, number, name, err), file=sys.stderr)
                    return 1
        for place, cell in writes:
            f.seek(place)
            f.write(cell)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
