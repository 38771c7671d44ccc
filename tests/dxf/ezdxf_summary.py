#!/usr/bin/python3
"""What ezdxf finds in a drawing, as JSON: its audit's error codes, every handle, and the
model space's entities (type, handle, text of TEXT and MTEXT), the names of layouts, blocks
and layers. ezdxf gives handles of its
own, from $HANDSEED on, to what it adds while loading; the caller leaves those out.

Usage: ezdxf_summary.py DRAWING OUT.json"""
import json
import sys

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    entities = []
    for e in doc.modelspace():
        text = e.dxf.get("text", None) if e.dxftype() == "TEXT" else None
        if e.dxftype() == "MTEXT":
            text = e.text
        # ezdxf's reader leaves the format's "\\U+XXXX" escapes to its caller.
        if text and ezdxf.has_dxf_unicode(text):
            text = ezdxf.decode_dxf_unicode(text)
        entities.append({"type": e.dxftype(), "handle": e.dxf.handle, "text": text})
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        json.dump({
            "errors": sorted(str(err.code) for err in auditor.errors),
            "handles": sorted(e.dxf.handle for e in doc.entitydb.values() if e.dxf.handle),
            "entities": entities,
            "layouts": sorted(doc.layouts.names()),
            "blocks": sorted(b.name for b in doc.blocks),
            "layers": sorted(layer.dxf.name for layer in doc.layers),
        }, out)


if __name__ == "__main__":
    main()
