#!/usr/bin/python3
"""Prints the bounding box ezdxf computes for every model-space entity of a drawing, texts
and dimensions excepted (text extents depend on the fonts), as JSON into the file named second: {handle: [[x, y, z], [x, y, z]]}."""
import json
import sys

import ezdxf
from ezdxf import bbox

TEXTS = {"TEXT", "MTEXT", "ATTDEF", "ATTRIB", "TOLERANCE", "DIMENSION"}
doc = ezdxf.readfile(sys.argv[1])
out = {}
cache = bbox.Cache()
for e in doc.modelspace():
    if e.dxftype() in TEXTS:
        continue
    box = bbox.extents([e], cache=cache, fast=False)
    if box.has_data:
        out[e.dxf.handle] = [list(box.extmin), list(box.extmax)]
with open(sys.argv[2], "w") as f:
    json.dump(out, f)
