#!/usr/bin/env python3
"""Reads exported sweep texts the way other programs do.

csv FILE SEP      Python's csv module reads the file with that one-character
                  separator ("TAB" for a tab) and no quoting; prints the
                  field count of every row, one per line, after "lines N crlf
                  BOOL" (every line ended by CR LF).
touchstone FILE   Checks a one-port Touchstone file against the published
                  version 1.1 rules: "!" starts a comment; exactly one option
                  line "# <unit> <param> <format> R <number>" before the data;
                  three numbers per data line (frequency, magnitude, angle);
                  frequencies strictly increasing. Prints "ok N" (N data
                  lines) or "bad: reason".
"""
import csv
import sys


def check_csv(path, sep):
    raw = open(path, "rb").read()
    lines = raw.split(b"\r\n")
    crlf = lines[-1] == b"" and all(b"\n" not in l and b"\r" not in l for l in lines[:-1])
    print("lines %d crlf %s" % (len(lines) - 1, crlf))
    with open(path, newline="", encoding="cp1252") as f:
        for row in csv.reader(f, delimiter=sep, quoting=csv.QUOTE_NONE):
            print(len(row))


def check_touchstone(path):
    text = open(path, "rb").read().decode("ascii")
    options = 0
    data = []
    for n, line in enumerate(text.split("\r\n")[:-1], 1):
        body = line.split("!", 1)[0].strip()
        if not body:
            continue
        if body.startswith("#"):
            if data or options:
                return "bad: option line %d" % n
            words = body[1:].upper().split()
            if len(words) != 5 or words[0] not in ("HZ", "KHZ", "MHZ", "GHZ") or words[1] != "S" \
                    or words[2] not in ("DB", "MA", "RI") or words[3] != "R":
                return "bad: option line %d" % n
            float(words[4])
            options += 1
            continue
        if not options:
            return "bad: data before the option line at %d" % n
        fields = body.split()
        if len(fields) != 3:
            return "bad: %d fields in line %d" % (len(fields), n)
        try:
            values = [float(x) for x in fields]
        except ValueError:
            return "bad: not a number in line %d" % n
        if data and values[0] <= data[-1][0]:
            return "bad: frequency not increasing at line %d" % n
        data.append(values)
    if not options:
        return "bad: no option line"
    return "ok %d" % len(data)


if __name__ == "__main__":
    if sys.argv[1] == "csv":
        check_csv(sys.argv[2], "\t" if sys.argv[3] == "TAB" else sys.argv[3])
    else:
        print(check_touchstone(sys.argv[2]))
