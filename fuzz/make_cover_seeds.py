#!/usr/bin/env python3
"""Writes the cover thumbnailer fuzzer's seeds: small comics, each a zip made
byte by byte here so that it holds exactly the forms the archive reader has to
know (stored and deflated entries, zip64 records, data descriptors, folders,
a stub before the archive), with pages made by the system's TurboJPEG.

    python3 fuzz/make_cover_seeds.py [output folder]

The folder defaults to tests/data/fuzz/cover_thumbnail/. The same library
gives the same bytes, so running it again changes nothing.
"""

import ctypes
import ctypes.util
import os
import struct
import sys
import zlib

TJPF_RGB, TJPF_GRAY, TJPF_CMYK = 0, 6, 11
TJSAMP_444, TJSAMP_422, TJSAMP_420, TJSAMP_GRAY = 0, 1, 2, 3
TJFLAG_PROGRESSIVE = 16384

LOCAL_HEADER = 0x04034B50
DIRECTORY_ENTRY = 0x02014B50
DATA_DESCRIPTOR = 0x08074B50
ZIP64_END = 0x06064B50
ZIP64_LOCATOR = 0x07064B50
END = 0x06054B50
SATURATED = 0xFFFFFFFF
MADE_ON_UNIX = 3 << 8
FILE_MODE, FOLDER_MODE, LINK_MODE = 0o100644, 0o040755, 0o120777
DOS_DATE_1980 = 0x0021


def turbojpeg():
    library = ctypes.CDLL(ctypes.util.find_library("turbojpeg") or "libturbojpeg.so.0")
    library.tjInitCompress.restype = ctypes.c_void_p
    library.tjDestroy.argtypes = [ctypes.c_void_p]
    library.tjFree.argtypes = [ctypes.c_void_p]
    library.tjGetErrorStr2.restype = ctypes.c_char_p
    library.tjGetErrorStr2.argtypes = [ctypes.c_void_p]
    library.tjCompress2.argtypes = [
        ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
        ctypes.c_int, ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_ulong),
        ctypes.c_int, ctypes.c_int, ctypes.c_int,
    ]
    return library


TURBOJPEG = turbojpeg()


def jpeg(width, height, pixel_format, subsampling, quality, flags=0):
    """A page with a frame and two panels over a gradient, so that the scaled
    decode and the area averaging have edges and slopes to work on."""
    channels = {TJPF_RGB: 3, TJPF_GRAY: 1, TJPF_CMYK: 4}[pixel_format]
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            border = x < 2 or y < 2 or x >= width - 2 or y >= height - 2 or y == height // 2
            level = 0 if border else (x * 255 // max(1, width - 1))
            shade = 0 if border else (y * 255 // max(1, height - 1))
            pixels += bytes([level, shade, 255 - level, 255 - shade][:channels])
    handle = TURBOJPEG.tjInitCompress()
    out = ctypes.c_void_p()
    size = ctypes.c_ulong(0)
    if TURBOJPEG.tjCompress2(handle, bytes(pixels), width, 0, height, pixel_format,
                             ctypes.byref(out), ctypes.byref(size), subsampling, quality,
                             flags) != 0:
        raise RuntimeError(TURBOJPEG.tjGetErrorStr2(handle).decode())
    data = ctypes.string_at(out, size.value)
    TURBOJPEG.tjFree(out)
    TURBOJPEG.tjDestroy(handle)
    return data


class Entry:
    def __init__(self, name, data=b"", deflated=False, descriptor=False, zip64=False,
                 mode=FILE_MODE):
        self.name = name.encode()
        self.data = data
        self.deflated = deflated
        self.descriptor = descriptor
        self.zip64 = zip64
        self.mode = FOLDER_MODE if name.endswith("/") else mode


def packed(entry):
    if not entry.deflated:
        return entry.data
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(entry.data) + packer.flush()


def zip_archive(entries, stub=b"", comment=b"", zip64_end=False):
    """The archive's bytes, after `stub` (which moves every offset in the file
    by its length, as a self-extracting archive's program does)."""
    body = bytearray()
    directory = bytearray()
    for entry in entries:
        data = packed(entry)
        crc = zlib.crc32(entry.data)
        offset = len(body)
        method = 8 if entry.deflated else 0
        flags = 0x0800 | (0x0008 if entry.descriptor else 0)
        version = 45 if entry.zip64 else 20
        if entry.zip64:
            sizes = (SATURATED, SATURATED)
            local_extra = struct.pack("<HHQQ", 1, 16, len(entry.data), len(data))
        else:
            sizes = (len(data), len(entry.data))
            local_extra = b""
        local_crc, local_sizes = (0, (0, 0)) if entry.descriptor else (crc, sizes)
        body += struct.pack("<IHHHHHIIIHH", LOCAL_HEADER, version, flags, method, 0,
                            DOS_DATE_1980, local_crc, *local_sizes, len(entry.name),
                            len(local_extra))
        body += entry.name + local_extra + data
        if entry.descriptor:
            size_format = "QQ" if entry.zip64 else "II"
            body += struct.pack("<II" + size_format, DATA_DESCRIPTOR, crc, len(data),
                                len(entry.data))

        if entry.zip64:
            extra = struct.pack("<HHQQQ", 1, 24, len(entry.data), len(data), offset)
            recorded = (SATURATED, SATURATED, SATURATED)
        else:
            extra = b""
            recorded = (len(data), len(entry.data), offset)
        directory += struct.pack("<IHHHHHHIIIHHHHHII", DIRECTORY_ENTRY, MADE_ON_UNIX | version,
                                 version, flags, method, 0, DOS_DATE_1980, crc, recorded[0],
                                 recorded[1], len(entry.name), len(extra), 0, 0, 0,
                                 entry.mode << 16, recorded[2])
        directory += entry.name + extra

    directory_at = len(body)
    body += directory
    count = len(entries)
    if zip64_end:
        zip64_end_at = len(body)
        body += struct.pack("<IQHHIIQQQQ", ZIP64_END, 44, MADE_ON_UNIX | 45, 45, 0, 0, count,
                            count, len(directory), directory_at)
        body += struct.pack("<IIQI", ZIP64_LOCATOR, 0, zip64_end_at, 1)
        body += struct.pack("<IHHHHIIH", END, 0, 0, 0xFFFF, 0xFFFF, SATURATED, SATURATED,
                            len(comment))
    else:
        body += struct.pack("<IHHHHIIH", END, 0, 0, count, count, len(directory), directory_at,
                            len(comment))
    return stub + bytes(body) + comment


def seeds():
    small = jpeg(16, 16, TJPF_RGB, TJSAMP_444, 50)
    return {
        # A scan's page, larger than the thumbnail: scaled decode, then shrunk.
        "stored.cbz": zip_archive([
            Entry("page01.jpg", jpeg(180, 240, TJPF_RGB, TJSAMP_420, 25)),
            Entry("ComicInfo.xml", b"<ComicInfo><Title>Seed</Title></ComicInfo>\n"),
        ]),
        "deflated.cbz": zip_archive([
            Entry("cover.JPEG", jpeg(200, 140, TJPF_RGB, TJSAMP_422, 30, TJFLAG_PROGRESSIVE),
                  deflated=True),
        ]),
        "zip64.cbz": zip_archive([
            Entry("pages/", zip64=True),
            Entry("pages/p1.jpg", jpeg(64, 48, TJPF_GRAY, TJSAMP_GRAY, 40), zip64=True),
        ], zip64_end=True),
        # Page 1 is "Chapter 2/page 1.jpg": subfolders before files, natural
        # order, and neither the Mac's metadata, a hidden folder, a link nor
        # an empty file taken.
        "nested.cbz": zip_archive([
            Entry("Book/"),
            Entry("Book/000.jpg", b"../../etc/cover.jpg", mode=LINK_MODE),
            Entry("Book/001.jpg", b""),
            Entry("Book/Chapter 10/page 1.jpg", small),
            Entry("Book/Chapter 2/"),
            Entry("Book/Chapter 2/page 10.jpg", small, deflated=True),
            Entry("Book/Chapter 2/page 1.jpg", jpeg(150, 200, TJPF_CMYK, TJSAMP_444, 30)),
            Entry("Book/.thumbs/a.jpg", small),
            Entry("__MACOSX/Book/._001.jpg", b"\0\5\26\7"),
            Entry("Book/notes.txt", b"read right to left\n"),
        ]),
        "descriptor.cbz": zip_archive([
            Entry("scan 1.jpg", jpeg(130, 90, TJPF_RGB, TJSAMP_420, 35), deflated=True,
                  descriptor=True),
            Entry("scan 2.jpg", small, descriptor=True),
        ]),
        # A program before the archive and a comment after it: every offset the
        # archive records is off by the stub's length.
        "stub.cbz": zip_archive([
            Entry("a/b/c/1.jpg", small, deflated=True),
        ], stub=b"#!/bin/sh\nexit 0\n" + b"\0" * 47, comment=b"scanned for the seeds"),
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "tests", "data", "fuzz", "cover_thumbnail")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds().items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
