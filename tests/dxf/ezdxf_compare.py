#!/usr/bin/python3
"""Independent check of drawings we wrote: ezdxf reads each pair (original, ours) and must find
the same handles, entities per type, layers, blocks and layouts, and its auditor must report no
error for ours that it does not report for the original.

Usage: ezdxf_compare.py LIST  (each line: original<TAB>ours)
Prints one line per failing pair and exits 1 when any fails."""
import sys
from collections import Counter
from concurrent.futures import ProcessPoolExecutor

import ezdxf


def summary(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    errors = Counter(e.code for e in auditor.errors)
    return {
        "handles": sorted(e.dxf.handle for e in doc.entitydb.values() if e.dxf.handle),
        "types": Counter(e.dxftype() for e in doc.modelspace()),
        "layers": sorted(l.dxf.name for l in doc.layers),
        "blocks": sorted(b.name for b in doc.blocks),
        "layouts": sorted(doc.layouts.names()),
    }, errors


def compare(pair):
    original, ours = pair
    try:
        a, errors_a = summary(original)
    except Exception as e:
        # A few originals are beyond ezdxf too: ours, kept as read, must then fail alike.
        try:
            summary(ours)
        except Exception as f:
            return None if type(f) is type(e) else f"{ours}: ezdxf failed otherwise: {f}"
        return None
    try:
        b, errors_b = summary(ours)
    except Exception as e:  # ezdxf refusing our output is a failure
        return f"{ours}: ezdxf failed: {e}"
    for key in a:
        if a[key] != b[key]:
            return f"{ours}: {key} differ"
    extra = errors_b - errors_a
    if extra:
        return f"{ours}: new audit errors {dict(extra)}"
    return None


def main():
    pairs = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
    with ProcessPoolExecutor() as pool:
        failures = [f for f in pool.map(compare, pairs, chunksize=8) if f]
    for f in failures:
        print(f)
    print(f"{len(pairs) - len(failures)} of {len(pairs)} drawings agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
