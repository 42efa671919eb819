#!/usr/bin/python3
"""Checks the factor cells of the built unit database against the exact
definitions of data/units.csv.

Usage: check_factors.py ZIRUDIZI_DBF UNITS_CSV

For every unit with a `definition`, evaluates it in exact rational arithmetic
and requires the Mult (and, when given, Add) cell of the table to hold either
that exact value or a decimal that rounds to the same binary128 and the same
extended real as the exact value does.  The rounding is done here with
integers and fractions, independently of the generator that wrote the
texts.  Prints "N passed, N failed"; exits non-zero when anything failed.
"""

import decimal
import fractions
import sys

from check_table import number_cells
from check_units import Report, definition_values, read_rows

F = fractions.Fraction

# Units whose factors were once stored at a double's precision only, although
# each has an exact definition: every one must carry it.
MUST_BE_DEFINED = [
    ("Length", "barleycorn"), ("Area", "Irish acre"), ("Volume", "Irish gallon"),
    ("Volume", "wine gallon (Queen Anne)"), ("Mass", "zolotnik"), ("Mass", "scrupulum"),
    ("Electrical conductance", "conductance quantum"), ("Plane angle", "second of arc"),
    ("Plane angle", "milliarcsecond"), ("Plane angle", "microarcsecond"),
    ("Plane angle", "mil (Swedish streck)"), ("Plane angle", "second of time (angle)"),
    ("Angular velocity", "degree per hour"), ("Data size", "zebibyte"), ("Data size", "nat"),
    ("Data size", "hartley (ban, dit)"), ("Illuminance", "lumen per square inch"),
    ("Luminance", "candela per square inch"), ("Density", "pound per gallon (imperial)"),
    ("Area density", "pound per square foot"), ("Fuel consumption", "litre per 100 miles"),
    ("Fuel economy", "mile per gallon (US)"),
]


def nearest(value, bits):
    """The number with a `bits`-bit binary significand nearest to value (a
    non-zero Fraction), ties to even."""
    sign = -1 if value < 0 else 1
    a = abs(value)
    # 2^(e + bits - 1) <= a < 2^(e + bits), found from the integer lengths.
    e = a.numerator.bit_length() - a.denominator.bit_length() - bits
    if a >= F(2) ** (e + bits):
        e += 1
    elif a < F(2) ** (e + bits - 1):
        e -= 1
    scaled = a / F(2) ** e
    m, rest = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * rest
    if twice > scaled.denominator or (twice == scaled.denominator and m % 2):
        m += 1
    return sign * m * F(2) ** e


def cell_values(dbf_path, names):
    """Each record's cells of the named number fields, as exact Fractions
    (None for a cell that is no number)."""
    records = []
    for cells in number_cells(dbf_path, names):
        values = {}
        for name in names:
            try:
                values[name] = F(decimal.Decimal(cells[name]))
            except decimal.InvalidOperation:
                values[name] = None
        records.append(values)
    return records


def digits(value):
    """A Fraction shown with 45 significant digits, for a report."""
    if value is None:
        return "(no number)"
    ctx = decimal.Context(prec=45)
    return str(ctx.divide(decimal.Decimal(value.numerator), decimal.Decimal(value.denominator)))


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    dbf_path, csv_path = argv[1:]
    report = Report()
    rows = read_rows(csv_path)[1]
    cells = cell_values(dbf_path, ("Mult", "Add"))
    report.check(len(cells) == len(rows), "the table holds a record for every row (%d for %d)"
                 % (len(cells), len(rows)))
    defined = {(r["Group_E"], r["Name_E"]) for r in rows if r["definition"]}
    missing = ["%s / %s" % key for key in MUST_BE_DEFINED if key not in defined]
    report.check(not missing, "the units once stored at double precision carry definitions", missing)

    wrong, checked = [], 0
    for r, got in zip(rows, cells):
        if not r["definition"]:
            continue
        try:
            mult, add = definition_values(r["definition"])
        except (ValueError, SyntaxError, ZeroDivisionError) as err:
            wrong.append("line %d (%s): %r: %s" % (r["_line"], r["Name_E"], r["definition"], err))
            continue
        for name, want in (("Mult", mult), ("Add", add)):
            if want is None:
                continue
            checked += 1
            cell = got[name]
            if cell == want:
                continue
            if cell is None or want == 0 or nearest(cell, 113) != nearest(want, 113) \
                    or nearest(cell, 64) != nearest(want, 64):
                wrong.append("line %d (%s / %s) %s: cell %s, definition %s = %s"
                             % (r["_line"], r["Group_E"], r["Name_E"], name, digits(cell),
                                r["definition"], digits(want)))
    report.check(checked > 0 and not wrong,
                 "%d factor cells hold their definition's exact value or its nearest binary128"
                 % checked, wrong)
    print("%d passed, %d failed" % (report.passed, report.failed))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
