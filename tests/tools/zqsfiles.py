#!/usr/bin/env python3
"""Window save files (.ZQS) from the layout tables, independent of the program.

  zqsfiles.py make DIR     writes the fixture files the reader tests open
  zqsfiles.py walk FILE    walks a file by the tables; prints what it found
  zqsfiles.py fields FILE  lists each field's offset, name and value
  zqsfiles.py walkmem FILE walks a drag payload (8 header bytes, one trace
                           record in the memory encoding)

One schema drives writing and walking: each field is named by its number
in the tables (w1..w51 window part, t1..t102 trace record) and is present
from the version the tables give. The walker checks the constants (marker
count 6, zoom entries 10, slots 3, block lengths 96/1632/28/1124, typed-value
framing) and that the file ends exactly after the last trace record.

Walk output, one item a line:
  size N              bytes of the file
  first N             window field 17
  trace ACTIVE NEXT MODE   fields 1, 2 and the settings' measurement mode
  array KIND SLOT N   a sample array of N bytes
  resblock N          field 94 and its length
  end N               bytes consumed
"""
import os
import struct
import sys
import zlib

VT_ARRAY_UI1 = 0x2011


class Fail(Exception):
    pass


class Io:
    """Writes the values of a dict, or reads them into one."""

    def __init__(self, mem, data=None, values=None):
        self.mem = mem
        self.out = bytearray()
        self.data = data
        self.pos = 0
        self.v = values if values is not None else {}
        self.events = []
        self.trail = []

    @property
    def reading(self):
        return self.data is not None

    def _take(self, n):
        self.trail.append(self.pos)
        if self.pos + n > len(self.data):
            raise Fail("short at %d (wanted %d)" % (self.pos, n))
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return bytes(b)

    def _scalar(self, name, fmt_le, size):
        fmt = (">" if self.mem else "<") + fmt_le
        if self.reading:
            val = struct.unpack(fmt, self._take(size))[0]
            self.v[name] = val
            return val
        val = self.v.setdefault(name, 0)
        self.out += struct.pack(fmt, val)
        return val

    def i16(self, name):
        return self._scalar(name, "h", 2)

    def i32(self, name):
        return self._scalar(name, "i", 4)

    def f64(self, name):
        return self._scalar(name, "d", 8)

    def byte(self, name):
        return self._scalar(name, "B", 1)

    def boolean(self, name):
        if self.mem:
            if self.reading:
                val = self._take(1)[0] != 0
                self.v[name] = val
                return val
            self.out.append(1 if self.v.get(name) else 0)
            return self.v.get(name, False)
        if self.reading:
            raw = struct.unpack("<h", self._take(2))[0]
            self.v[name] = raw != 0
            return raw != 0
        self.out += struct.pack("<h", -1 if self.v.get(name) else 0)
        return self.v.get(name, False)

    def arr(self, name, typed=True):
        """A byte array: typed-value framing in files (plain when typed is
        False), a 4-byte big-endian length in memory."""
        if self.reading:
            if self.mem:
                n = struct.unpack(">I", self._take(4))[0]
            elif typed:
                vt, dims, n, lower = struct.unpack("<HHiI", self._take(12))
                if vt != VT_ARRAY_UI1 or dims != 1 or lower != 0:
                    raise Fail("%s: bad array framing %x %d %d" % (name, vt, dims, lower))
            else:
                raise Fail("plain arrays need their length")
            val = self._take(n)
            self.v[name] = val
            return val
        val = self.v.get(name, b"")
        if self.mem:
            self.out += struct.pack(">I", len(val))
        elif typed:
            self.out += struct.pack("<HHiI", VT_ARRAY_UI1, 1, len(val), 0)
        self.out += val
        return val

    def raw(self, name, n):
        if self.reading:
            val = self._take(n)
            self.v[name] = val
            return val
        val = self.v.get(name, bytes(n))
        if len(val) != n:
            raise Fail("%s: %d bytes, not %d" % (name, len(val), n))
        self.out += val
        return val

    def const(self, name, kind, want):
        if not self.reading:
            self.v[name] = want
        got = getattr(self, kind)(name)
        if got != want:
            raise Fail("%s is %r, not %r" % (name, got, want))


def text(s):
    return s.encode("utf-16-le")


def block(io, v, lname, bname, size):
    """A length field and its block: plain bytes before version 9."""
    io.const(lname, "i32", size)
    if io.mem or v >= 9:
        got = io.arr(bname)
    else:
        got = io.raw(bname, size)
    if len(got) != size:
        raise Fail("%s holds %d bytes, not %d" % (bname, len(got), size))
    return got


def window_part(io, v):
    io.i32("w1"); io.i32("w2"); io.arr("w3")
    for n in range(4, 10):
        io.i16("w%d" % n)
    io.arr("w10")
    for n in (11, 12, 13):
        io.i16("w%d" % n)
    if v >= 7:
        io.i16("w14")
    if v >= 10:
        io.i16("w15"); io.i16("w16")
    io.i16("w17"); io.byte("w18"); io.byte("w19")
    for n in range(20, 24):
        io.i32("w%d" % n)
    for n in (24, 25, 26):
        io.i16("w%d" % n)
    for n in (27, 28, 29, 30):
        io.raw("w%d" % n, 16)
    io.i32("w31"); io.raw("w32", 16)
    io.const("w33", "i16", 6)
    for m in range(1, 7):
        p = "m%d." % m
        io.i16(p + "shown"); io.i16(p + "i16"); io.f64(p + "x")
        for k in range(3):
            io.i32(p + "lvl%d" % k)
        io.i32(p + "xpix")
        for k in range(3):
            io.i32(p + "ypix%d" % k)
        io.i32(p + "type")
        if v >= 14:
            io.f64(p + "dsvalue")
    io.raw("w35", 16); io.i32("w36"); io.i32("w37")
    if v >= 9:
        io.i32("w38")
    else:
        for k in range(6):
            io.i32("w38.%d" % k)
    io.i32("w39")
    if v < 9:
        io.i32("w39.extra")
    io.raw("w40", 16); io.i16("w41")
    if v >= 2:
        io.i32("w42"); io.i32("w43")
    if v >= 6:
        io.i32("w44"); io.i32("w45")
    if v >= 14:
        io.f64("w46"); io.byte("w47")
    if v >= 15:
        io.byte("w48"); io.byte("w49"); io.f64("w50"); io.f64("w51")


def trace_record(io, v, p):
    f = lambda n: "%st%d" % (p, n)
    io.boolean(f(1)); io.i16(f(2)); io.arr(f(3)); io.arr(f(4)); io.i16(f(5))
    io.boolean(f(6)); io.byte(f(7)); io.byte(f(8)); io.i16(f(9)); io.f64(f(10))
    io.f64(f(11)); io.arr(f(12)); io.i16(f(13)); io.arr(f(14)); io.i16(f(15))
    io.f64(f(16)); io.f64(f(17)); io.i16(f(18)); io.i32(f(19))
    for k in range(8):
        io.i32(f(20) + ".%d" % k)
    io.i16(f(28)); io.const(f(29), "i16", 10)
    for z in range(10):
        for k in range(4):
            io.f64(f(30) + ".%d.%d" % (z, k))
        io.boolean(f(30) + ".%d.fit" % z)
    if v >= 2:
        io.i16(f(31)); io.i16(f(32))
    if v >= 7:
        io.f64(f(33)); io.i16(f(34)); io.f64(f(35))
    if v >= 8:
        io.byte(f(36)); io.i16(f(37)); io.i16(f(38)); io.f64(f(39)); io.i32(f(40))
        io.f64(f(41)); io.i32(f(42))
    io.i16(f(43)); io.arr(f(44)); io.f64(f(45))
    if v <= 7 and not io.mem:
        io.boolean(f(46))
    if v >= 2:
        block(io, v, f(47), f(48), 96); block(io, v, f(49), f(50), 96)
    else:
        io.raw(f(48), 34); io.raw(f(50), 34)
    io.byte(f(51))
    for n in range(52, 57):
        io.i32(f(n))
    io.f64(f(57)); io.arr(f(58)); io.f64(f(59)); io.i16(f(60)); io.i16(f(61))
    for n in range(62, 67):
        io.f64(f(n))
    io.i16(f(67)); io.i16(f(68)); io.arr(f(69)); io.i32(f(70)); io.f64(f(71))
    io.arr(f(72)); io.f64(f(73)); io.i16(f(74)); io.i16(f(75))
    for n in range(76, 80):
        io.f64(f(n))
    io.i16(f(80)); io.i16(f(81)); io.const(f(82), "i16", 3)
    kinds = 2 if v < 2 else 4
    for k in range(kinds):
        for s in range(3):
            q = f(83) + ".%d.%d." % (k, s)
            io.i32(q + "count"); io.boolean(q + "valid")
            if v < 9 and not io.mem:
                io.i16(q + "spare")
            io.i32(q + "ref1"); io.i32(q + "ref2")
    if v >= 2:
        stg = block(io, v, f(84), f(85), 1632)
        block(io, v, f(86), f(87), 28)
        block(io, v, f(88), f(89), 1124)
    else:
        stg = io.raw(f(85), 261)
        io.raw(f(87), 13)
        io.raw(f(89), 16)
    mode = struct.unpack("b", stg[148:149])[0]
    io.events.append("trace %d %d %d" % (1 if io.v[f(1)] else 0, io.v[f(2)], mode))
    if v >= 8:
        io.f64(f(90)); io.byte(f(91)); io.byte(f(92))
    if v >= 10:
        io.byte(f(93))
    if v >= 10 and mode == -1:
        got = io.arr(f(94))
        io.events.append("resblock %d" % len(got))
        if len(got) != 8193:
            raise Fail("result block of %d bytes" % len(got))
    if v >= 8:
        io.arr(f(95)); io.arr(f(96))
    if v >= 2:
        io.f64(f(97)); io.i16(f(98))
    if v == 7 and not io.mem:
        io.f64(f(99) + ".a"); io.f64(f(99) + ".b"); io.byte(f(99) + ".c"); io.byte(f(99) + ".d")
    if v >= 11:
        io.i16(f(100))
    if v >= 15:
        io.arr(f(101)); io.arr(f(102))
    for k in range(kinds):
        for s in range(2):
            count = io.v[f(83) + ".%d.%d.count" % (k, s)]
            if count > 0:
                got = io.arr("%ssamples.%d.%d" % (p, k, s))
                io.events.append("array %d %d %d" % (k, s, len(got)))
                if len(got) != 4 * count + 1:
                    raise Fail("array of %d bytes for %d points" % (len(got), count))


def whole_file(io, v, traces):
    if io.reading:
        tag = io._take(3)
        version = struct.unpack("<d", io._take(8))[0]
        if tag != b"ZQS" or version != 15.0:
            raise Fail("header %r %r" % (tag, version))
        v = 15
    else:
        io.out += io.v.get("tag", b"ZQS") + struct.pack("<d", io.v.get("version", float(v)))
    for n in range(8):
        io.i32("place%d" % n)
    window_part(io, v)
    io.events.append("first %d" % io.v["w17"])
    if io.v["w17"] == 0:
        return
    t = 0
    while True:
        trace_record(io, v, "%d." % t)
        if io.v["%d.t2" % t] == 0:
            break
        t += 1
        if not io.reading and t >= traces:
            break


# ---- the fixtures ---------------------------------------------------------------

# Values the reader tests look for (tests/export/zqsfiles_test.cpp).
SAMPLE = -500000          # every sample of kind 0, slot 0
PHASE = 1 << 22           # every sample of kind 0, slot 1 (180 degrees)
LEVEL_OFFSET = 1000       # header 0's old-data level offset
MARKER_COLOUR = 0x0000FF  # type field of marker 1 before version 6
DELTA_COLOUR = 0x00FF00   # type field of marker 2 before version 6


def settings_image(mode):
    img = bytearray(1376)
    img[126] = 22                       # reference unit dBm
    img[127] = 0                        # scale code
    struct.pack_into("<d", img, 128, -20.0)
    struct.pack_into("b", img, 148, mode)
    struct.pack_into("<d", img, 0, 1e9)
    struct.pack_into("<d", img, 8, 2e9)
    return bytes(img)


def header_block(two_value):
    h = bytearray(96)
    h[8] = 25                           # reference unit dB: the offset is added
    struct.pack_into("<i", h, 12, LEVEL_OFFSET)
    struct.pack_into("<H", h, 30, 301)
    struct.pack_into("<d", h, 40, -20.0)
    if two_value:
        struct.pack_into("<h", h, 70, -1)
    return bytes(h)


def fixture_values(v, two_value=True):
    val = {}
    val["w3"] = text("Run 3")
    val["w10"] = text("Bench\r\nsweep")
    val["w17"] = 1
    val["w18"] = 1
    for m in range(1, 7):
        val["m%d.x" % m] = -1e20
    val["m1.shown"] = -1
    val["m1.x"] = 1.5e9
    val["m2.shown"] = 0
    val["m1.type"] = MARKER_COLOUR if v < 6 else 1
    val["m2.type"] = DELTA_COLOUR if v < 6 else 0
    val["w33"] = 6
    val["w44"] = 0x123456
    val["w45"] = 0x654321
    val["w46"] = -6.0
    val["w47"] = 1
    val["w49"] = 4
    p = "0."
    val[p + "t1"] = True
    val[p + "t3"] = text("Sweep A")
    val[p + "t10"] = 10.0
    val[p + "t16"] = 1e8
    val[p + "t17"] = 1e9
    val[p + "t19"] = 0x0000FF
    val[p + "t44"] = text("Sweep A")
    val[p + "t46"] = two_value
    hdr = header_block(two_value and v >= 8)
    val[p + "t48"] = hdr if v >= 2 else hdr[:34]
    val[p + "t50"] = bytes(96) if v >= 2 else bytes(34)
    val[p + "t62"] = 10.0
    val[p + "t63"] = -100.0
    val[p + "t64"] = 0.0
    val[p + "t67"] = 10
    val[p + "t70"] = 301
    val[p + "t71"] = 1e9
    val[p + "t73"] = 1e9 / 300
    val[p + "t80"] = 10
    val[p + "t83.0.0.count"] = 301
    val[p + "t83.0.0.valid"] = True
    val[p + "t83.0.1.count"] = 301
    stg = settings_image(1)
    val[p + "t85"] = stg + bytes(256) if v >= 2 else stg[:261]
    val[p + "t87"] = bytes(28) if v >= 2 else bytes(13)
    res = bytearray(1124 if v >= 2 else 16)
    res[0] = 1
    res[1] = 22
    struct.pack_into("<d", res, 8, -33.5)
    val[p + "t89"] = bytes(res)
    val[p + "t95"] = text("13")
    val[p + "t96"] = text("100123")
    val[p + "t100"] = 2
    val[p + "t101"] = text("Ann")
    val[p + "samples.0.0"] = struct.pack("<301i", *([SAMPLE] * 301)) + b"\0"
    val[p + "samples.0.1"] = struct.pack("<301i", *([PHASE] * 301)) + b"\0"
    return val


def make(folder):
    os.makedirs(folder, exist_ok=True)
    for v in (1, 2, 5, 6, 8, 9, 12, 14, 15):
        io = Io(False, values=fixture_values(v))
        whole_file(io, v, 1)
        with open(os.path.join(folder, "v%d.zqs" % v), "wb") as fh:
            fh.write(io.out)
    # One trace record in the memory encoding (a drag payload without its
    # 8 header bytes).
    io = Io(True, values=fixture_values(15))
    trace_record(io, 15, "0.")
    with open(os.path.join(folder, "mem15.bin"), "wb") as fh:
        fh.write(io.out)
    # A digital-TV sweep: mode -1 in the settings and its result block.
    val = fixture_values(15)
    val["0.t85"] = settings_image(-1) + bytes(256)
    val["0.t94"] = bytes(range(256)) * 32 + b"\0"
    io = Io(True, values=val)
    trace_record(io, 15, "0.")
    with open(os.path.join(folder, "mem15_dtv.bin"), "wb") as fh:
        fh.write(io.out)
    # Headers no reader takes: each is a valid version 15 file otherwise.
    bad = {"tag_lower.zqs": (b"zqs", 15.0), "v0.zqs": (b"ZQS", 0.0), "v7_5.zqs": (b"ZQS", 7.5),
           "v15_5.zqs": (b"ZQS", 15.5), "v16.zqs": (b"ZQS", 16.0)}
    for name, (tag, version) in bad.items():
        val = fixture_values(15)
        val["tag"] = tag
        val["version"] = version
        io = Io(False, values=val)
        whole_file(io, 15, 1)
        with open(os.path.join(folder, name), "wb") as fh:
            fh.write(io.out)


def walk(path, mem):
    data = open(path, "rb").read()
    print("size %d" % len(data))
    try:
        if mem:
            io = Io(True, data=data[8:])
            trace_record(io, 15, "0.")
            consumed = io.pos + 8
        else:
            io = Io(False, data=data)
            io.mem = False
            whole_file(io, 15, 0)
            consumed = io.pos
    except Fail as e:
        for line in io.events:
            print(line)
        print("fail %s" % e)
        return 1
    for line in io.events:
        print(line)
    print("end %d" % consumed)
    return 0


def fields(path):
    data = open(path, "rb").read()
    io = Io(False, data=data)
    order = []
    orig = io.v

    class Log(dict):
        def __setitem__(self, k, val):
            order.append((io.trail[-1] if io.trail else 0, k, val))
            dict.__setitem__(self, k, val)

    io.v = Log()
    try:
        whole_file(io, 15, 0)
    except Fail as e:
        print("fail %s" % e)
    for off, k, val in order:
        if isinstance(val, bytes) and len(val) > 16:
            val = "%d bytes %08x" % (len(val), zlib.crc32(val))
        print("%d %s %r" % (off, k, val))
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "fields":
        return fields(argv[2])
    if len(argv) == 3 and argv[1] == "make":
        make(argv[2])
        return 0
    if len(argv) == 3 and argv[1] in ("walk", "walkmem"):
        return walk(argv[2], argv[1] == "walkmem")
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
