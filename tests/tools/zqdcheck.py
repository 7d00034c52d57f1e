#!/usr/bin/env python3
"""Checks dataset files (.ZQD) against the file layout, independently of the
program's reader and writer.

Layout: the header text (fields ending with a comma: quoted name, version,
year, month, day, hour, minute, second, quoted flag letter, type; subtype from
version 8; quoted model, serial number and firmware from version 7), then
"#0" and node records (id byte with bit 7 on the last node, 16-bit big-endian
length L, L data bytes, checksum = sum of the data mod 256), then for each
block ",#0" and a block record (flag byte, L, data, checksum), then one end
byte 0 and nothing more. A dataset larger than 4 MiB (the largest data object
of the link) is refused.

From version 4 on a marker buffer (a block of kind 11 in bits 0-5 of its
flag) holds six marker records, each as long as its first byte, the record
version, gives: 0-2 86 bytes, 3-4 112, 5 138, 6 147; the six fill the data
exactly.

For each file one line: "<file>: ok version=V type=T nodes=N act=A ref=R
misc=M blocks=B", the buffer lengths as a reader divides the blocks (type 1
with node 84 starting 2 or 3 has a reference trace; types 3, 8, 12, 252, 255
and type 254 other than subtype 201 have no trace), or "<file>: bad <reason>".
Exit status 0 when every file is ok, 1 otherwise, 2 on a usage error.
"""
import re
import sys

LIMIT = 4 << 20
NUMBER = re.compile(rb"-?[0-9]+\Z")
NO_TRACE = (3, 8, 12, 252, 255)


MARKER_LEN = {0: 86, 1: 86, 2: 86, 3: 112, 4: 112, 5: 138, 6: 147}


class Bad(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def field(self):
        end = self.data.find(b",", self.pos)
        if end < 0:
            raise Bad("ends inside the header at %d" % self.pos)
        f = self.data[self.pos:end]
        self.pos = end + 1
        return f

    def number(self, what):
        f = self.field()
        if not NUMBER.match(f) or not -32768 <= int(f) <= 32767:
            raise Bad("%s is not a 16-bit number: %r" % (what, f))
        return int(f)

    def quoted(self, what):
        f = self.field()
        if len(f) < 2 or f[:1] != b"'" or f[-1:] != b"'":
            raise Bad("%s is not quoted: %r" % (what, f))
        return f[1:-1]

    def expect(self, what, kind):
        if self.data[self.pos:self.pos + len(what)] != what:
            raise Bad("%r expected before the %s at %d" % (what, kind, self.pos))
        self.pos += len(what)

    def record(self, kind):
        """One node or block record at pos; returns (head byte, data)."""
        at = self.pos
        if at + 3 > len(self.data):
            raise Bad("ends inside the %s at %d" % (kind, at))
        length = (self.data[at + 1] << 8) | self.data[at + 2]
        end = at + 3 + length + 1
        if end > len(self.data):
            raise Bad("%s at %d: length %d runs past the end" % (kind, at, length))
        data = self.data[at + 3:at + 3 + length]
        if sum(data) % 256 != self.data[end - 1]:
            raise Bad("%s at %d: checksum wrong" % (kind, at))
        self.pos = end
        return self.data[at], data


def check_markers(at, data):
    pos = 0
    for i in range(6):
        if pos >= len(data):
            raise Bad("marker buffer at %d: %d records instead of 6" % (at, i))
        length = MARKER_LEN.get(data[pos])
        if length is None:
            raise Bad("marker buffer at %d: record %d of version %d" % (at, i + 1, data[pos]))
        pos += length
    if pos != len(data):
        raise Bad("marker buffer at %d: %d data bytes for records of %d" % (at, len(data), pos))


def check(data):
    if len(data) > LIMIT:
        raise Bad("larger than 4 MiB")
    if data[:1] != b"'":
        raise Bad("does not begin with a quote")
    r = Reader(data)
    name = r.quoted("name")
    version = r.number("version")
    for what in ("year", "month", "day", "hour", "minute", "second"):
        r.number(what)
    flag = r.quoted("flag")
    if len(flag) != 1 or flag not in b"NYPRQnyprq":
        raise Bad("flag letter %r" % flag)
    typ = r.number("type")
    if not 0 <= typ <= 255:
        raise Bad("type %d" % typ)
    subtype = r.number("subtype") if version >= 8 else 0
    if version >= 7:
        for what in ("model", "serial number", "firmware"):
            r.quoted(what)
    # The last header field's comma is the one of the first ",#0".
    r.pos -= 1
    r.expect(b",#0", "node list")
    start = r.pos
    node84 = None
    while True:
        head, value = r.record("node")
        if head & 0x7F == 84 and node84 is None:
            node84 = value[0] if value else 0
        if head & 0x80:
            break
    nodes = r.pos - start
    blocks = []
    while r.pos < len(data) and data[r.pos] == 0x2C:
        r.expect(b",#0", "block")
        at = r.pos
        head, value = r.record("block")
        if version >= 4 and head & 0x3F == 11:
            check_markers(at, value)
        blocks.append(r.pos - at)
    if r.pos >= len(data):
        raise Bad("no end byte")
    if data[r.pos] != 0:
        raise Bad("end byte is %d" % data[r.pos])
    if r.pos + 1 != len(data):
        raise Bad("%d bytes after the end byte" % (len(data) - r.pos - 1))
    if not re.match(rb"[A-Za-z0-9_ -]{1,15}\.[0-9]{3}\Z", name):
        raise Bad("name %r is not a dataset name" % name)

    trace = typ not in NO_TRACE and (typ != 254 or subtype == 201)
    act = ref = 0
    n = 0
    if trace and blocks:
        act, n = blocks[0], 1
        if typ == 1 and node84 in (2, 3) and len(blocks) > 1:
            ref, n = blocks[1], 2
    rest = blocks[n:]
    misc = sum(rest) + 3 * max(len(rest) - 1, 0)
    return "ok version=%d type=%d nodes=%d act=%d ref=%d misc=%d blocks=%d" % (
        version, typ, nodes, act, ref, misc, len(blocks))


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: zqdcheck.py FILE...\n")
        return 2
    status = 0
    for path in argv[1:]:
        try:
            with open(path, "rb") as f:
                data = f.read(LIMIT + 1)
            line = check(data)
        except Bad as e:
            line = "bad " + str(e)
            status = 1
        except OSError as e:
            line = "bad cannot read: " + e.strerror
            status = 1
        print("%s: %s" % (path, line))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
