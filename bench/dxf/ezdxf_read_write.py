#!/usr/bin/python3
"""ezdxf's side of the DXF benchmark: reads DRAWING, writes it to OUT, and prints the two
times in seconds as "read <s>" and "write <s>".

Usage: ezdxf_read_write.py DRAWING OUT"""
import sys
import time

import ezdxf

start = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
read = time.perf_counter() - start
start = time.perf_counter()
doc.saveas(sys.argv[2])
write = time.perf_counter() - start
print(f"read {read:.3f}")
print(f"write {write:.3f}")
