#!/usr/bin/python3
"""Exact factors for data/units.csv.

    factor.py EXPRESSION...

prints, for each arithmetic expression, the text to put into Mult or Add: an
exact decimal such as 0.45359237 is its own text; any other value is written
with 40 significant digits (more if needed), so that a reader in binary128
(113-bit significand) or in the extended real (64-bit significand) gets the
value of its format nearest to the exact one.  Decimal literals are taken
exactly (0.1 is one tenth, not the double nearest to it), so "12*0.0254" or
"5/9" or "1/(1852/3600)" give the correctly rounded value, not the result of
rounded arithmetic.  The names below
stand for exact definitions and for CODATA 2018 constants; pi, sqrt and ln
are evaluated to 60 digits or more.  Import it as a module to use exact() and text().
"""

import ast
import decimal
import fractions
import operator
import sys

F = fractions.Fraction
_CTX = decimal.Context(prec=70)

PI = F("3.14159265358979323846264338327950288419716939937510582097494459")

# Exact by definition (SI 2019 and the laws named in data/README.md).
CONSTANTS = {
    "pi": PI,
    "c": F(299792458),                 # m/s
    "h": F("6.62607015e-34"),          # J s
    "e": F("1.602176634e-19"),         # C
    "k": F("1.380649e-23"),            # J/K
    "NA": F("6.02214076e23"),          # 1/mol
    "g0": F("9.80665"),                # m/s2, standard gravity
    "atm": F(101325),                  # Pa
    "inch": F("0.0254"),               # m
    "ft": F("0.3048"),
    "yd": F("0.9144"),
    "mile": F("1609.344"),
    "lb": F("0.45359237"),             # kg
    "galUS": F(231) * F("0.0254") ** 3,  # m3
    "galUK": F("0.00454609"),          # m3
    "calth": F("4.184"),               # J
    "calIT": F("4.1868"),              # J
    "au": F(149597870700),             # m
    "day": F(86400),
    "yearJ": F(31557600),
    # CODATA 2018 (measured).
    "G": F("6.67430e-11"),
    "me": F("9.1093837015e-31"),
    "mp": F("1.67262192369e-27"),
    "mn": F("1.67492749804e-27"),
    "u": F("1.66053906660e-27"),
    "alpha": F("7.2973525693e-3"),
    "a0": F("5.29177210903e-11"),
    "Rinf": F("10973731.568160"),      # 1/m
    "Eh": F("4.3597447222071e-18"),
    "mu0": F("1.25663706212e-6"),
    "eps0": F("8.8541878128e-12"),
    "muB": F("9.2740100783e-24"),
    "muN": F("5.0507837461e-27"),
}
# Derived exactly from the defined constants.
CONSTANTS["R"] = CONSTANTS["k"] * CONSTANTS["NA"]      # J/(mol K)
CONSTANTS["Faraday"] = CONSTANTS["e"] * CONSTANTS["NA"]  # C/mol
CONSTANTS["eV"] = CONSTANTS["e"]                          # J
CONSTANTS["degF"] = F(5, 9)                               # K


def _sqrt(x):
    return F(decimal.Decimal(x.numerator, _CTX).sqrt(_CTX) / decimal.Decimal(x.denominator, _CTX)
             .sqrt(_CTX)) if x >= 0 else _fail("sqrt of a negative number")


def _fail(what):
    raise ValueError(what)


def _ln(x):
    if x <= 0:
        _fail("ln of a number that is not positive")
    return F(decimal.Decimal(x.numerator, _CTX).ln(_CTX) - decimal.Decimal(x.denominator, _CTX).ln(_CTX))


_BINARY = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul,
           ast.Div: operator.truediv, ast.Pow: operator.pow}
_FUNCTIONS = {"sqrt": _sqrt, "ln": _ln}


def _eval(node, names):
    if isinstance(node, ast.Expression):
        return _eval(node.body, names)
    if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
        return F(ast.get_source_segment(_eval.source, node) or repr(node.value))
    if isinstance(node, ast.Name):
        if node.id not in names:
            _fail("unknown name %r" % node.id)
        return names[node.id]
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd)):
        v = _eval(node.operand, names)
        return -v if isinstance(node.op, ast.USub) else v
    if isinstance(node, ast.BinOp) and type(node.op) in _BINARY:
        a, b = _eval(node.left, names), _eval(node.right, names)
        if isinstance(node.op, ast.Pow):
            if b.denominator != 1:
                _fail("only integer powers are exact")
            return a ** int(b)
        return _BINARY[type(node.op)](a, b)
    if (isinstance(node, ast.Call) and isinstance(node.func, ast.Name)
            and node.func.id in _FUNCTIONS and len(node.args) == 1):
        return _FUNCTIONS[node.func.id](_eval(node.args[0], names))
    _fail("unsupported expression: " + ast.dump(node))


def exact(expression, extra_names=None):
    """The exact value (a Fraction) of an arithmetic expression."""
    names = dict(CONSTANTS)
    names.update(extra_names or {})
    _eval.source = expression
    return _eval(ast.parse(expression, mode="eval"), names)


EXTENDED_DIGITS = 64  # significand bits of the x87 extended real


BINARY128_DIGITS = 113  # significand bits of IEEE binary128
WIDE_DIGITS = 40  # significant decimal digits of a factor that is not an exact decimal
CELL_DECIMALS = 80  # decimals of the Mult and Add cells


def nearest_binary(value, bits):
    """The binary floating-point number with a `bits`-bit significand nearest
    to value (a Fraction), ties to even, as an exact Fraction; the normal
    range only, which every factor lies in."""
    q = F(value)
    if q == 0:
        return F(0)
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length() - bits
    while a / F(2) ** e >= 2 ** bits:
        e += 1
    while a / F(2) ** e < 2 ** (bits - 1):
        e -= 1
    m = round(a / F(2) ** e)  # Fraction rounding is half to even
    if m == 2 ** bits:
        m, e = m // 2, e + 1
    x = m * F(2) ** e
    return x if q > 0 else -x


def nearest_extended(value):
    """The extended real nearest to value (a Fraction)."""
    return nearest_binary(value, EXTENDED_DIGITS)


def nearest_binary128(value):
    """The binary128 number nearest to value (a Fraction)."""
    return nearest_binary(value, BINARY128_DIGITS)


def _rounded(value, digits):
    """value (a Fraction) rounded to `digits` significant decimal digits."""
    ctx = decimal.Context(prec=digits, rounding=decimal.ROUND_HALF_EVEN, Emax=999999, Emin=-999999)
    return ctx.divide(decimal.Decimal(value.numerator), decimal.Decimal(value.denominator))


def _repr_style(d):
    """A Decimal written as Python writes a float: fixed point from 1e-4 up
    to 1e16 (with ".0" for whole numbers), exponent form otherwise."""
    sign, digits, exponent = d.normalize(_CTX).as_tuple()
    text = "".join(map(str, digits)).rstrip("0") or "0"
    point = len(digits) + exponent  # decimal exponent of the first digit, plus one
    if d == 0:
        return "0.0"
    if -4 < point <= 16:
        if point <= 0:
            body = "0." + "0" * -point + text
        elif point >= len(text):
            body = text + "0" * (point - len(text)) + ".0"
        else:
            body = text[:point] + "." + text[point:]
    else:
        body = text[0] + ("." + text[1:] if len(text) > 1 else "") + "e%+03d" % (point - 1)
    return ("-" if sign else "") + body


def extended_text(value):
    """The shortest text that reads back as the extended real nearest to
    value (a Fraction or number)."""
    target = nearest_extended(F(value))
    if target == 0:
        return "0.0"
    for digits in range(1, 40):
        d = _rounded(target, digits)
        if nearest_extended(F(d)) == target:
            return _repr_style(d)
    raise ValueError("no decimal text for %r" % value)


def _exact_decimal(value, digits):
    """value as a Decimal when it is a decimal of at most `digits` significant
    digits, else None."""
    d = _rounded(value, digits)
    return d if F(d) == value else None


def wide_text(value):
    """The text for a factor with an exact definition: the exact decimal when
    it has at most 40 significant digits and 80 decimals, else 40 significant
    digits (or more, where rounding to 40 would make a binary128 or extended
    reader land on another neighbour than the exact value's), within 80
    decimals."""
    q = F(value)
    if q == 0:
        return "0.0"
    d = _exact_decimal(q, WIDE_DIGITS)
    if d is not None and -d.as_tuple().exponent <= CELL_DECIMALS:
        return _repr_style(d)
    want = (nearest_binary128(q), nearest_extended(q))
    for digits in range(WIDE_DIGITS, 60):
        d = _rounded(q, digits)
        if -d.normalize(_CTX).as_tuple().exponent > CELL_DECIMALS:
            d = d.quantize(decimal.Decimal(1).scaleb(-CELL_DECIMALS), context=_CTX)
        if (nearest_binary128(F(d)), nearest_extended(F(d))) == want:
            return _repr_style(d)
    raise ValueError("no decimal text within %d decimals for %r" % (CELL_DECIMALS, value))


def text(value):
    """The text for Mult or Add of a factor with an exact definition."""
    return wide_text(value)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    status = 0
    for expression in argv[1:]:
        try:
            print(text(exact(expression)))
        except (ValueError, SyntaxError, ZeroDivisionError) as err:
            print("%s: %s" % (expression, err), file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
