#!/usr/bin/env python3
"""Checks that each Windows binary carries a version resource whose numbers
(the fixed part, missing parts 0) and FileVersion/ProductVersion strings are
VERSION.

Usage: check_version_resources.py VERSION FILE..."""
import struct
import sys

FIXED_SIGNATURE = struct.pack("<I", 0xFEEF04BD)


def string_value(data, start, key):
    """The UTF-16 string that follows KEY in the StringFileInfo block after
    START (the code may hold the same key as a string of its own)."""
    needle = key.encode("utf-16-le") + b"\0\0"
    at = data.find(needle, start)
    if at < 0:
        return None
    at += len(needle)
    at += (4 - at % 4) % 4  # values are 32-bit aligned
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


def faults_of(path, version, text):
    data = open(path, "rb").read()
    at = data.find(FIXED_SIGNATURE)
    if at < 0:
        return ["no version resource"]
    faults = []
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, at + 8)
    for name, ms, ls in (("FILEVERSION", file_ms, file_ls), ("PRODUCTVERSION", product_ms, product_ls)):
        numbers = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        if numbers != version:
            faults.append(f"{name} is {numbers}")
    for key in ("FileVersion", "ProductVersion"):
        value = string_value(data, at, key)
        if value != text:
            faults.append(f"{key} is {value!r}")
    return faults


def main():
    parts = [int(p) for p in sys.argv[1].split(".")]
    version = tuple(parts + [0] * (4 - len(parts)))
    failed = False
    for path in sys.argv[2:]:
        for fault in faults_of(path, version, sys.argv[1]):
            print(f"{path}: {fault}, expected {sys.argv[1]}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
