#!/usr/bin/python3
"""Writes the seed tables of the table fuzzer: small, valid tables of every
field kind and language, a few with deleted records or odd tails."""
import os, struct, sys

def table(fields, records, version=3, language=0, tail=b"\x1a"):
    reclen = 1 + sum(f[2] for f in fields)
    head = struct.pack("<BBBBIHH17xB2x", version, 124, 3, 1, len(records),
                       32 * len(fields) + 33, reclen, language)
    descs = b"".join(struct.pack("<11sc4xBB14x", n.encode(), t.encode(), l, d)
                     for n, t, l, d in fields)
    body = b"".join(r.ljust(reclen, b" ")[:reclen] for r in records)
    return head + descs + b"\r" + body + tail

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "table")
os.makedirs(out, exist_ok=True)
units = [("GROUP_C", "C", 12, 0), ("MULT", "N", 20, 10), ("ADD", "N", 8, 2), ("OLD", "L", 1, 0)]
seeds = {
    "units.dbf": table(units, [b" Delka       " + b"0.0254000000".rjust(20) + b"0.00".rjust(8) + b"F",
                               b"*Hmotnost    " + b"1".rjust(20) + b"-273.15".rjust(8) + b"T",
                               b" \x9f\xa7      " + b"$1F".rjust(20) + b"".rjust(8) + b" "], language=0x1F),
    "kinds.dbf": table([("I", "I", 4, 0), ("O", "O", 8, 0), ("T", "@", 8, 0), ("D", "D", 8, 0),
                        ("M", "M", 10, 0), ("F", "F", 10, 3), ("N", "N", 10, 0)],
                       [b" \x80\x00\x00\x2a\xbf\xf0\x00\x00\x00\x00\x00\x00" + b"\x42\xcc\xb6\x86\x5e\x0c\x00\x00"
                        + b"20011226memo text " + b"3.142".rjust(10) + b"-7".rjust(10),
                        b" \x00\x00\x00\x00" + b"\x00" * 16 + b"00000000" + b" " * 30]),
    "empty.dbf": table(units, [], version=0x83, language=0x57),
    "tail.dbf": table(units, [b" a", b" b"], tail=b"\x1aXYZ", language=0xF0),
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
