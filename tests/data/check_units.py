#!/usr/bin/python3
"""Checks the unit database source data/units.csv.

Usage: check_units.py [--checks rules|gnu|all] [UNITS_CSV [SCHEMA]]
       check_units.py --counts [UNITS_CSV]

The schema defaults to units_schema.txt beside the CSV.  "rules" checks the
contents (counts, categories, names, texts, code page, cell widths, factors);
"gnu" converts every factor that GNU units knows with the `units` program and
compares; "all", the default, does both.  Every check prints one line when it
fails; the run ends with "N passed, N failed" and a non-zero exit status when
anything failed.  --counts prints the Markdown table of categories and counts
that data/README.md shows.
"""

import csv
import decimal
import math
import os
import re
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "gen"))
from factor import F, exact, extended_text, wide_text  # noqa: E402  (the exact arithmetic of the factors)

TABLE_COLUMNS = ["Group_C", "Group_E", "Name_C", "Name_E", "Units", "OLD",
                 "Mult", "Add", "Memo", "Memo1", "Memo_e"]
CSV_COLUMNS = TABLE_COLUMNS + ["gnu_units", "source", "definition"]
TEXT_COLUMNS = ["Group_C", "Group_E", "Name_C", "Name_E", "Units",
                "Memo", "Memo1", "Memo_e"]

MIN_CATEGORIES = 50
MIN_UNITS = 1000
MIN_OLD = 150
MIN_COMMENTED_SHARE = 0.80
MIN_GNU_SHARE = 0.85
FIRST_CATEGORY = ("Délka", "Length")

REL_TOLERANCE = 1e-12
ABS_TOLERANCE = 1e-12
# Offset scales are checked at these two points of their own scale.
OFFSET_POINTS = (100.0, -40.0)

NUMBER_RE = re.compile(r"^-?(\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?$")
FUNCTION_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, details=()):
        """Counts one named check; prints it with its first offenders when it fails."""
        details = list(details)
        if ok and not details:
            self.passed += 1
            return True
        self.failed += 1
        print("FAIL: " + what)
        for line in details[:25]:
            print("    " + line)
        if len(details) > 25:
            print("    ... and %d more" % (len(details) - 25))
        return False


def where(row):
    return "line %d (%s / %s)" % (row["_line"], row["Group_E"], row["Name_E"])


def read_schema(path):
    fields = {}
    order = []
    with open(path, encoding="ascii") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(":")
            if len(parts) not in (3, 4):
                raise ValueError("bad schema line: " + line)
            name, kind, length = parts[0], parts[1], int(parts[2])
            decimals = int(parts[3]) if len(parts) == 4 else 0
            fields[name] = (kind, length, decimals)
            order.append(name)
    return order, fields


def read_rows(path):
    # newline="" lets the csv module handle quoted line breaks itself (RFC 4180).
    with open(path, encoding="utf-8", newline="") as f:
        reader = csv.DictReader(f, strict=True)
        header = reader.fieldnames or []
        rows = []
        for row in reader:
            row["_line"] = reader.line_num
            rows.append(row)
    return header, rows


def fixed_point_cell(text, decimals):
    """The text a numeric cell holds for a factor: its decimal text in fixed
    point with `decimals` places, or None when that would round it."""
    value = decimal.Decimal(text)
    quantum = decimal.Decimal(1).scaleb(-decimals)
    with decimal.localcontext() as ctx:
        ctx.prec = 400
        fixed = value.quantize(quantum)
    return format(fixed, "f") if fixed == value else None


def same_double(a, b):
    return struct.pack("<d", a) == struct.pack("<d", b)


def check_structure(report, header, rows, schema_order, schema):
    report.check(header == CSV_COLUMNS, "CSV header is " + ",".join(CSV_COLUMNS),
                 ["found: " + ",".join(header)] if header != CSV_COLUMNS else [])
    missing = [c for c in TABLE_COLUMNS if c not in schema]
    extra = [c for c in schema_order if c not in TABLE_COLUMNS]
    report.check(not missing and not extra, "schema holds exactly the table fields",
                 ["missing: %s" % missing] * bool(missing) + ["extra: %s" % extra] * bool(extra))
    bad_cells = [where(r) for r in rows if None in r or any(r.get(c) is None for c in CSV_COLUMNS)]
    report.check(not bad_cells, "every row has exactly %d cells" % len(CSV_COLUMNS), bad_cells)


def check_counts(report, rows):
    categories = []
    for r in rows:
        if r["Group_C"] not in categories:
            categories.append(r["Group_C"])
    n = len(rows)
    report.check(len(categories) >= MIN_CATEGORIES,
                 "at least %d categories (found %d)" % (MIN_CATEGORIES, len(categories)))
    report.check(n >= MIN_UNITS, "at least %d units (found %d)" % (MIN_UNITS, n))
    old = [r for r in rows if r["OLD"] == "T"]
    report.check(len(old) >= MIN_OLD, "at least %d old units (found %d)" % (MIN_OLD, len(old)))
    uncommented_old = [where(r) for r in old if not (r["Memo"] and r["Memo_e"])]
    report.check(not uncommented_old, "every old unit has a Czech and an English comment",
                 uncommented_old)
    commented = sum(1 for r in rows if r["Memo"] and r["Memo_e"])
    report.check(n > 0 and commented / n >= MIN_COMMENTED_SHARE,
                 "at least %d%% of units commented in both languages (found %d of %d)"
                 % (MIN_COMMENTED_SHARE * 100, commented, n))
    one_sided = [where(r) for r in rows if bool(r["Memo"]) != bool(r["Memo_e"])]
    report.check(not one_sided, "a comment exists in both languages or in neither", one_sided)
    with_gnu = sum(1 for r in rows if r["gnu_units"])
    report.check(n > 0 and with_gnu / n >= MIN_GNU_SHARE,
                 "at least %d%% of units carry a GNU units expression (found %d of %d)"
                 % (MIN_GNU_SHARE * 100, with_gnu, n))
    unsourced = [where(r) for r in rows if not r["gnu_units"] and not r["source"]]
    report.check(not unsourced, "a unit unknown to GNU units names its source", unsourced)


def check_categories(report, rows):
    if not rows:
        report.check(False, "the table is not empty")
        return
    first = (rows[0]["Group_C"], rows[0]["Group_E"])
    report.check(first == FIRST_CATEGORY, "the first row's category is %s / %s" % FIRST_CATEGORY,
                 ["found %s / %s" % first] if first != FIRST_CATEGORY else [])

    english_of = {}
    folded_of = {}
    mismatched, case_twins, scattered = [], [], []
    last = None
    seen = set()
    for r in rows:
        c, e = r["Group_C"], r["Group_E"]
        if c in english_of and english_of[c] != e:
            mismatched.append("%s: %r after %r" % (where(r), e, english_of[c]))
        english_of.setdefault(c, e)
        f = c.casefold()
        if f in folded_of and folded_of[f] != c:
            case_twins.append("%s: %r vs %r" % (where(r), c, folded_of[f]))
        folded_of.setdefault(f, c)
        if c != last:
            if c in seen:
                scattered.append(where(r))
            seen.add(c)
            last = c
    report.check(not mismatched, "each Czech category has one English name", mismatched)
    report.check(not case_twins, "no two categories differ only in letter case", case_twins)
    report.check(not scattered, "the rows of a category are contiguous", scattered)

    english_names = {}
    for c, e in english_of.items():
        english_names.setdefault(e.casefold(), []).append(c)
    twins = ["%r used by %s" % (e, cs) for e, cs in english_names.items() if len(cs) > 1]
    report.check(not twins, "English category names are distinct", twins)

    without_current = [c for c in english_of
                       if not any(r["Group_C"] == c and r["OLD"] != "T" for r in rows)]
    report.check(not without_current,
                 "every category has a unit that is shown while old units are hidden",
                 without_current)


def check_names(report, rows):
    for column in ("Name_C", "Name_E"):
        seen = {}
        dups = []
        for r in rows:
            key = (r["Group_C"], r[column].casefold())
            if key in seen:
                dups.append("%s duplicates line %d: %r" % (where(r), seen[key], r[column]))
            else:
                seen[key] = r["_line"]
        report.check(not dups, "%s unique within its category ignoring case" % column, dups)


def check_symbols(report, rows):
    seen = {}
    dups = []
    for r in rows:
        key = (r["Group_C"], r["Units"])
        if key in seen:
            dups.append("%s: %r, as on line %d" % (where(r), r["Units"], seen[key]))
        else:
            seen[key] = r["_line"]
    report.check(not dups, "Units unique within its category", dups)


# Decimal and binary prefixes; "da" before "d" does not matter, since every
# way of reading a symbol as prefix and base is tried.
PREFIXES = dict(
    [(p, F(10) ** e) for p, e in (("Q", 30), ("R", 27), ("Y", 24), ("Z", 21), ("E", 18), ("P", 15), ("T", 12),
                                   ("G", 9), ("M", 6), ("k", 3), ("h", 2), ("da", 1), ("d", -1), ("c", -2),
                                   ("m", -3), ("µ", -6), ("n", -9), ("p", -12), ("f", -15), ("a", -18),
                                   ("z", -21), ("y", -24), ("r", -27), ("q", -30))]
    + [(p + "i", F(2) ** (10 * k)) for k, p in enumerate("KMGTPEZY", start=1)])
# Symbols that begin like a prefixed unit of their category and are none.
NOT_PREFIXED = {
    ("Mass", "ct"): "the metric carat, not a centitonne",
    ("Mass", "pt"): "the jeweller's point, not a picotonne",
    ("Power", "hp"): "horsepower, not a hectoponcelet",
    ("Plane angle", "dc"): "the dílec (Warsaw Pact mil)",
    ("Luminance", "asb"): "the apostilb, not an attostilb",
}
# The power of a base's first unit: m2/s, m3, ft2 (but not mH2O).
LEADING_POWER_RE = re.compile(r"^[^\W\d_]+([23])(?!\w)")


def prefix_readings(symbol, symbols):
    """Every (prefix factor, base symbol) that reads symbol as a prefixed
    base of the same category; the prefix is raised to the power of the
    base's first unit (km2 is (10^3)^2 m2)."""
    out = []
    for prefix, factor in PREFIXES.items():
        base = symbol[len(prefix):]
        if symbol.startswith(prefix) and base and base in symbols:
            power = LEADING_POWER_RE.match(base)
            out.append((factor ** int(power.group(1)) if power else factor, base))
    return out


def check_prefixes(report, rows):
    """A prefixed symbol's factor is the prefix times its base's."""
    by_category = {}
    for r in rows:
        by_category.setdefault(r["Group_E"], {}).setdefault(r["Units"], r)
    wrong, checked = [], 0
    for category, symbols in by_category.items():
        for symbol, r in symbols.items():
            if (category, symbol) in NOT_PREFIXED or not NUMBER_RE.match(r["Mult"]):
                continue
            readings = prefix_readings(symbol, symbols)
            if not readings:
                continue
            checked += 1
            mult = F(r["Mult"])

            def fits(factor, base):
                b = symbols[base]
                want = factor * F(b["Mult"])
                return F(r["Add"]) == 0 and F(b["Add"]) == 0 and abs(mult - want) <= abs(want) * F(1, 10 ** 15)
            if not any(fits(f, b) for f, b in readings):
                wrong.append("%s: %s is %s" % (where(r), symbol, " or ".join(
                    "%s × %s (%s)" % (f, b, symbols[b]["Mult"]) for f, b in readings)))
    report.check(not wrong, "a prefixed symbol's factor is the prefix times its base's (%d symbols)" % checked,
                 wrong)


def check_texts(report, rows, schema):
    not_cp1250, too_long, blanks, control = [], [], [], []
    for r in rows:
        for column in TEXT_COLUMNS:
            text = r[column]
            try:
                encoded = text.encode("cp1250")
            except UnicodeEncodeError as err:
                not_cp1250.append("%s %s: %r" % (where(r), column, text[err.start:err.end]))
                continue
            width = schema[column][1]
            if len(encoded) > width:
                too_long.append("%s %s: %d bytes > %d" % (where(r), column, len(encoded), width))
            # The table reader drops trailing blanks, so a text must not rely on them.
            if text != text.rstrip(" "):
                blanks.append("%s %s ends in a blank" % (where(r), column))
            if column != "Memo1" and text != text.lstrip(" "):
                blanks.append("%s %s begins with a blank" % (where(r), column))
            if any(ord(ch) < 32 or ord(ch) == 127 for ch in text):
                control.append("%s %s holds a control character" % (where(r), column))
    report.check(not not_cp1250, "every text encodes in Windows-1250", not_cp1250)
    report.check(not too_long, "every text fits its cell", too_long)
    report.check(not blanks, "no text depends on leading or trailing blanks", blanks)
    report.check(not control, "no text holds control characters", control)

    required = [where(r) + " " + c for r in rows
                for c in ("Group_C", "Group_E", "Name_C", "Name_E", "Units") if not r[c]]
    report.check(not required, "every unit has both categories, both names and a symbol", required)
    # Memo and Memo1 are shown joined with nothing between them.
    split = [where(r) for r in rows if r["Memo1"] and (not r["Memo"] or not r["Memo1"].startswith(" "))]
    report.check(not split, "Memo1 only continues a Memo, beginning with a blank", split)
    flags = [where(r) + ": %r" % r["OLD"] for r in rows if r["OLD"] not in ("T", "F")]
    report.check(not flags, "OLD is T or F", flags)


def parse_factors(report, rows):
    """Returns {line: (mult, add)} for the rows whose factors are valid numbers."""
    factors = {}
    bad = []
    for r in rows:
        texts = (r["Mult"], r["Add"])
        if not all(NUMBER_RE.match(t) for t in texts):
            bad.append("%s: %r, %r" % (where(r), *texts))
            continue
        mult, add = float(texts[0]), float(texts[1])
        if not (math.isfinite(mult) and math.isfinite(add)) or mult == 0:
            bad.append("%s: Mult %r, Add %r" % (where(r), *texts))
            continue
        factors[r["_line"]] = (mult, add)
    report.check(not bad, "Mult and Add are finite decimal numbers, Mult non-zero", bad)
    check_definitions(report, rows, factors)
    references = {}
    for r in rows:
        if factors.get(r["_line"]) == (1.0, 0.0) and r["gnu_units"]:
            references.setdefault(r["Group_C"], r)
    missing = sorted({r["Group_C"] for r in rows} - set(references))
    report.check(not missing, "every category has a reference unit (Mult 1, Add 0) known to GNU units",
                 missing)
    return factors, references


# A factor without a definition is an exact decimal as written or a value
# that rests on another source's rounded constants, at most a double's digits.
MAX_DIGITS_WITHOUT_DEFINITION = 17


def significant_digits(text):
    return len(decimal.Decimal(text).normalize(decimal.Context(prec=200)).as_tuple().digits)


def definition_values(definition):
    """The exact Mult and Add (None when not given) of a `definition` cell:
    "MULT" or "MULT; ADD", each in the expression language of gen/factor.py."""
    parts = [p.strip() for p in definition.split(";")]
    if len(parts) > 2 or not all(parts):
        raise ValueError("not MULT or MULT; ADD")
    return exact(parts[0]), (exact(parts[1]) if len(parts) == 2 else None)


def check_definitions(report, rows, factors):
    """A factor with a definition is written as gen/factor.py writes it: the
    exact decimal or 40 digits; one without is short and its own shortest text."""
    wrong, undefined = [], []
    for r in rows:
        if r["_line"] not in factors:
            continue
        if r["definition"]:
            try:
                mult, add = definition_values(r["definition"])
            except (ValueError, SyntaxError, ZeroDivisionError) as err:
                wrong.append("%s: %r: %s" % (where(r), r["definition"], err))
                continue
            for column, value in (("Mult", mult), ("Add", add)):
                if value is not None and r[column] != wide_text(value):
                    wrong.append("%s: %s %s, its definition %r gives %s"
                                 % (where(r), column, r[column], r["definition"], wide_text(value)))
            continue
        for column in ("Mult", "Add"):
            text = r[column]
            if significant_digits(text) > MAX_DIGITS_WITHOUT_DEFINITION or text != extended_text(F(text)):
                undefined.append("%s: %s %s" % (where(r), column, text))
    report.check(not wrong, "Mult and Add are the texts their definitions give", wrong)
    report.check(not undefined, "a factor without a definition is short and its own shortest text", undefined)


def check_cells(report, rows, schema, factors):
    for column, index in (("Mult", 0), ("Add", 1)):
        kind, width, decimals = schema[column]
        if not report.check(kind in ("N", "F") and decimals > 0,
                            "%s is a numeric field with decimals" % column):
            continue
        bad = []
        for r in rows:
            if r["_line"] not in factors:
                continue
            cell = fixed_point_cell(r[column], decimals)
            if cell is None:
                bad.append("%s: %s has more than %d decimals" % (where(r), r[column], decimals))
            elif len(cell) > width:
                bad.append("%s: %s needs %d characters" % (where(r), r[column], len(cell)))
        report.check(not bad, "every %s fits its %s(%d,%d) cell with every digit"
                     % (column, kind, width, decimals), bad)


def run_gnu_units(queries):
    """Converts each query to a plain number in one GNU units process.

    A query followed by an empty line asks for its value; an unknown unit makes
    units print an error and ask again, and the empty line that follows is then
    skipped, so answers stay in step with queries.  A sentinel after every query
    makes that pairing checkable."""
    sentinel = "271828"
    lines = []
    for q in queries:
        lines += [q, "", sentinel, ""]
    env = dict(os.environ, LC_ALL="C", UNITS_ENGLISH="US")
    env.pop("UNITS_SYSTEM", None)
    with tempfile.TemporaryDirectory() as home:
        # An empty personal units file keeps anyone's own definitions out.
        env["HOME"] = home
        env["MYUNITSFILE"] = os.path.join(home, "none.units")
        open(env["MYUNITSFILE"], "w").close()
        done = subprocess.run(["units", "--terse", "--digits", "15", "--file", ""],
                              input="\n".join(lines) + "\n", env=env,
                              capture_output=True, text=True, timeout=120)
    answers = []
    current = []
    for line in done.stdout.splitlines():
        if line.strip() == sentinel:
            answers.append(" | ".join(current) if current else "(no answer)")
            current = []
        else:
            current.append(line.strip())
    return answers


def close(a, b):
    if abs(b) < ABS_TOLERANCE:
        return abs(a - b) <= ABS_TOLERANCE
    return abs(a - b) <= REL_TOLERANCE * abs(b)


def check_gnu_units(report, rows, factors, references):
    queries = []  # (row, query, expected)
    malformed = []
    for r in rows:
        expr = r["gnu_units"]
        if not expr or r["_line"] not in factors or r["Group_C"] not in references:
            continue
        mult, add = factors[r["_line"]]
        ref = "(" + references[r["Group_C"]]["gnu_units"] + ")"
        if add != 0:
            # An offset scale: expr names a GNU units function of its value.
            if not FUNCTION_RE.match(expr):
                malformed.append("%s: offset scale needs a function name, not %r" % (where(r), expr))
                continue
            for point in OFFSET_POINTS:
                queries.append((r, "%s(%r)/%s" % (expr, point, ref), point * mult + add))
        else:
            queries.append((r, "(%s)/%s" % (expr, ref), mult))
    report.check(not malformed, "offset scales name GNU units functions", malformed)
    try:
        answers = run_gnu_units([q for _, q, _ in queries])
    except (OSError, subprocess.SubprocessError) as err:
        report.check(False, "GNU units runs", [str(err)])
        return
    if not report.check(len(answers) == len(queries),
                        "GNU units answers every query (%d answers to %d queries)"
                        % (len(answers), len(queries))):
        return
    wrong = []
    for (r, q, expected), answer in zip(queries, answers):
        try:
            got = float(answer)
        except ValueError:
            wrong.append("%s: %s gives %r" % (where(r), q, answer))
            continue
        if not close(got, expected):
            wrong.append("%s: %s = %.17g, table gives %.17g (rel. %.2g)"
                         % (where(r), q, got, expected, abs(got - expected) / abs(expected or 1)))
    report.check(not wrong, "GNU units agrees with %d conversions of %d units"
                 % (len(queries), len({id(r) for r, _, _ in queries})), wrong)


def print_counts(rows):
    order = []
    counts = {}
    for r in rows:
        key = (r["Group_E"], r["Group_C"])
        if key not in counts:
            order.append(key)
            counts[key] = [0, 0, 0]
        c = counts[key]
        c[0] += 1
        c[1] += r["OLD"] == "T"
        c[2] += bool(r["Memo"] and r["Memo_e"])
    print("| # | Category | Kategorie | units | old | commented |")
    print("|---|---|---|---|---|---|")
    for i, key in enumerate(order, start=1):
        print("| %d | %s | %s | %d | %d | %d |" % ((i,) + key + tuple(counts[key])))
    n = len(rows)
    old = sum(1 for r in rows if r["OLD"] == "T")
    commented = sum(1 for r in rows if r["Memo"] and r["Memo_e"])
    gnu = sum(1 for r in rows if r["gnu_units"])
    print("|   | **all** | **celkem** | **%d** | **%d** | **%d** |" % (n, old, commented))
    print()
    print("%d categories, %d units, %d old units, %d units (%.1f %%) commented in both languages, "
          "%d units (%.1f %%) with a GNU units expression."
          % (len(order), n, old, commented, 100.0 * commented / n, gnu, 100.0 * gnu / n))


def main(argv):
    args = argv[1:]
    checks = "all"
    if args and args[0] == "--counts":
        here = os.path.dirname(os.path.abspath(__file__))
        path = args[1] if len(args) > 1 else os.path.join(here, "..", "..", "data", "units.csv")
        print_counts(read_rows(path)[1])
        return 0
    if len(args) >= 2 and args[0] == "--checks":
        checks = args[1]
        args = args[2:]
    if checks not in ("rules", "gnu", "all") or len(args) > 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    csv_path = args[0] if args else os.path.join(here, "..", "..", "data", "units.csv")
    schema_path = args[1] if len(args) > 1 else os.path.join(os.path.dirname(csv_path),
                                                              "units_schema.txt")
    report = Report()
    try:
        schema_order, schema = read_schema(schema_path)
        header, rows = read_rows(csv_path)
    except (OSError, ValueError, UnicodeDecodeError, csv.Error) as err:
        report.check(False, "the CSV and the schema can be read", [str(err)])
        print("%d passed, %d failed" % (report.passed, report.failed))
        return 1
    check_structure(report, header, rows, schema_order, schema)
    if report.failed:
        print("%d passed, %d failed" % (report.passed, report.failed))
        return 1
    if checks in ("rules", "all"):
        check_counts(report, rows)
        check_categories(report, rows)
        check_names(report, rows)
        check_symbols(report, rows)
        check_prefixes(report, rows)
        check_texts(report, rows, schema)
    factors, references = parse_factors(report, rows)
    if checks in ("rules", "all"):
        check_cells(report, rows, schema, factors)
    if checks in ("gnu", "all"):
        check_gnu_units(report, rows, factors, references)
    print("%d passed, %d failed" % (report.passed, report.failed))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
