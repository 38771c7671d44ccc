#!/usr/bin/python3
"""Writes examples/plan.dxf: a small floor plan with walls, doors and room texts on a few layers.

Run with Debian's python3-ezdxf:  /usr/bin/python3 examples/make_plan.py [OUT]
"""
import sys
from pathlib import Path

import ezdxf

ROOMS = [  # name, lower-left corner, width, depth
    ("Living room", (0, 0), 6.0, 4.5),
    ("Kitchen", (6, 0), 3.5, 4.5),
    ("Bedroom", (0, 4.5), 4.5, 3.5),
    ("Bath", (4.5, 4.5), 2.5, 3.5),
    ("Hall", (7, 4.5), 2.5, 3.5),
]


def main() -> None:
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("plan.dxf")
    doc = ezdxf.new("R2000", setup=False)
    doc.header["$INSUNITS"] = 6  # metres
    for name, colour in (("Walls", 7), ("Rooms", 3), ("Doors", 1), ("Notes", 2)):
        doc.layers.add(name, color=colour)
    msp = doc.modelspace()
    for name, (x, y), w, d in ROOMS:
        msp.add_lwpolyline([(x, y), (x + w, y), (x + w, y + d), (x, y + d)], close=True,
                           dxfattribs={"layer": "Walls"})
        msp.add_text(name, dxfattribs={"layer": "Rooms", "height": 0.3,
                                       "insert": (x + 0.4, y + d / 2)})
        msp.add_text(f"{w * d:.2f} m2", dxfattribs={"layer": "Notes", "height": 0.2,
                                                    "insert": (x + 0.4, y + d / 2 - 0.45)})
    for x, y in ((2.0, 0.0), (7.5, 4.5), (1.5, 4.5)):
        msp.add_line((x, y), (x + 0.9, y), dxfattribs={"layer": "Doors"})
        msp.add_arc((x, y), 0.9, 0, 90, dxfattribs={"layer": "Doors"})
    msp.add_text("GROUND FLOOR PLAN 1:100", dxfattribs={"layer": "Notes", "height": 0.4,
                                                       "insert": (0, -1.2)})
    doc.saveas(out)


if __name__ == "__main__":
    main()
