#!/usr/bin/python3
"""Prints the bounding box ezdxf computes for every model-space entity of a drawing (texts,
dimensions, tables, leaders and references showing text excepted: text extents depend on
the fonts) as JSON into the file named second: {handle: [[x, y, z], [x, y, z]]}."""
import json
import sys

import ezdxf
from ezdxf import bbox

TEXTS = {"TEXT", "MTEXT", "ATTDEF", "ATTRIB", "TOLERANCE", "DIMENSION", "ARC_DIMENSION",
         "LARGE_RADIAL_DIMENSION", "MULTILEADER", "ACAD_TABLE", "ACAD_PROXY_ENTITY"}


def shows_text(e, depth=0):
    """Whether a block reference shows text: its attributes or its block's own."""
    if e.dxftype() != "INSERT":
        return e.dxftype() in TEXTS
    if depth > 8 or (hasattr(e, "attribs") and len(e.attribs)):
        return True
    block = doc.blocks.get(e.dxf.name)
    return block is not None and any(shows_text(b, depth + 1) for b in block if b.dxftype() != "ATTDEF")


doc = ezdxf.readfile(sys.argv[1])
out = {}
cache = bbox.Cache()
for e in doc.modelspace():
    if shows_text(e):
        continue
    box = bbox.extents([e], cache=cache, fast=False)
    if box.has_data:
        out[e.dxf.handle] = [list(box.extmin), list(box.extmax)]
with open(sys.argv[2], "w") as f:
    json.dump(out, f)
