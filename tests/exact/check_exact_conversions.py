#!/usr/bin/python3
"""Checks conversion results against exact arithmetic.

Usage: check_exact_conversions.py TABLE.dbf CONVERSION_CASES

Reads the unit table with python3-dbfread (the cells' raw digits), converts
every pair of units of the temperature categories at chosen values and a
random sample of pairs of every category with the program CONVERSION_CASES
(the conversion of the window, over the same table), and requires each
Normal text to be the exact value of ((MultLeft * value) + AddLeft -
AddRight) / MultRight, computed in fractions from the typed digits and the
cells' digits, rounded to 15 significant digits. Where the value lies so
close to halfway between two 15-digit neighbours that the rounding to the
extended real and to 18 digits may decide (2.675 goes up), either neighbour
is accepted. A result whose magnitude lies below 2^-110 of the largest of
|MultLeft * value| and, where the offsets differ, |AddLeft| and |AddRight|
is expected to be 0.
"""
import random
import subprocess
import sys
from fractions import Fraction

import dbfread

TEMPERATURE_CATEGORIES = ("Temperature", "Temperature difference")
VALUES = ("0", "1e-30", "-1e-30", "1e-12", "-1e-12", "0.001", "-0.001", "1", "-1",
          "273.15", "-273.15", "1e30", "-1e30")
# Points of the scales (freezing, boiling, the body, absolute zero, -40) and
# the small values that cancelling offsets used to spoil.
CHECK_POINTS = ("100", "-40", "32", "212", "37", "98.6", "491.67", "-459.67", "-218.52", "80",
                "150", "7.5", "60", "33", "0.01", "2e-7", "3.805722e-11", "1.01756e-18",
                "273.150000000001", "-273.149999999999")
RANDOM_PAIRS = 4000
ZERO_RULE_SHIFT = 110
EXTENDED_ROUNDOFF = Fraction(1, 2**64)


def cell(record, name):
    text = record[name].decode("ascii").strip()
    return Fraction(text) if text else Fraction(0)


def read_units(path):
    units = []
    table = dbfread.DBF(path, raw=True, char_decode_errors="strict", encoding="cp1250")
    # The built table holds no deleted records, so records count from 1.
    for recno, raw in enumerate(table, start=1):
        record = {name.upper(): value for name, value in raw.items()}
        units.append({
            "recno": recno,
            "group": record["GROUP_E"].decode("cp1250").strip(),
            "mult": cell(record, "MULT"),
            "add": cell(record, "ADD"),
        })
    return units


def exact_result(left, right, typed):
    value = Fraction(typed)
    scaled = left["mult"] * value
    numerator = scaled + left["add"] - right["add"]
    terms = [abs(scaled)]
    if left["add"] != right["add"]:
        terms += [abs(left["add"]), abs(right["add"])]
    if abs(numerator) * 2**ZERO_RULE_SHIFT < max(terms):
        return Fraction(0)
    return numerator / right["mult"]


def round_significant(x, digits):
    """x rounded to so many significant digits, halfway away from zero."""
    if x == 0:
        return x
    magnitude = abs(x)
    exponent = 0  # 10^exponent <= magnitude < 10^(exponent+1)
    while Fraction(10) ** (exponent + 1) <= magnitude:
        exponent += 1
    while Fraction(10) ** exponent > magnitude:
        exponent -= 1
    unit = Fraction(10) ** (exponent + 1 - digits)
    digits = int(magnitude / unit + Fraction(1, 2))
    return (digits * unit) if x > 0 else -(digits * unit)


def accepted(x):
    shown = {round_significant(x, 15)}
    for wobble in (-EXTENDED_ROUNDOFF, 0, EXTENDED_ROUNDOFF):
        shown.add(round_significant(round_significant(x * (1 + wobble), 18), 15))
    return shown


def cases(units):
    by_group = {}
    for unit in units:
        by_group.setdefault(unit["group"], []).append(unit)
    for group in TEMPERATURE_CATEGORIES:
        for left in by_group.get(group, []):
            for right in by_group[group]:
                for typed in VALUES + CHECK_POINTS:
                    yield left, right, typed
    rng = random.Random(23)
    groups = sorted(by_group)
    for _ in range(RANDOM_PAIRS):
        members = by_group[rng.choice(groups)]
        left, right = rng.choice(members), rng.choice(members)
        digits = rng.randint(1, 10)
        mantissa = str(rng.randrange(10**(digits - 1), 10**digits))
        typed = "%s%s.%se%d" % (rng.choice(("", "-")), mantissa[0], mantissa[1:] or "0",
                                rng.randint(-30, 30))
        yield left, right, typed


def main():
    table, helper = sys.argv[1], sys.argv[2]
    units = read_units(table)
    todo = list(cases(units))
    temperature_cases = sum(1 for left, _, _ in todo if left["group"] in TEMPERATURE_CATEGORIES)
    if temperature_cases == 0:
        print("FAIL no unit of the temperature categories in %s" % table)
        return 1
    request = "".join("%d %d %s\n" % (l["recno"], r["recno"], t) for l, r, t in todo)
    answer = subprocess.run([helper, table], input=request, capture_output=True, text=True, check=True)
    lines = answer.stdout.splitlines()
    if len(lines) != len(todo):
        print("FAIL %d answers for %d cases" % (len(lines), len(todo)))
        return 1
    failures = []
    for (left, right, typed), shown in zip(todo, lines):
        expected = accepted(exact_result(left, right, typed))
        try:
            ok = Fraction(shown) in expected
        except ValueError:
            ok = False
        if not ok:
            failures.append("record %d -> %d (%s): %s shows %s, exact %s" % (
                left["recno"], right["recno"], left["group"], typed, shown,
                " or ".join(sorted(str(float(x)) for x in expected))))
    print("%d conversions checked (%d of them in the temperature categories), %d wrong"
          % (len(todo), temperature_cases, len(failures)))
    for failure in failures[:40]:
        print("  " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
