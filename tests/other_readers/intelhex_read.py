#!/usr/bin/env python3
"""Reads an Intel HEX file with python3-intelhex, a reader written by others, and prints what it reads:
the lowest and the highest address on one line, then the 4096 EEPROM bytes as hex digits (a byte no
record sets reads FF). A file it refuses: "refused: " and its reason, exit status 1."""
import sys

from intelhex import IntelHex

try:
    image = IntelHex(sys.argv[1])
except Exception as error:  # every refusal of the reader, whatever its kind
    print(f"refused: {type(error).__name__}: {error}")
    sys.exit(1)
print(image.minaddr(), image.maxaddr())
print(image.tobinstr(start=0, size=4096).hex().upper())
