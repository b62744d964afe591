#!/usr/bin/env python3
# city_script.py: writes scripts of constructions for qzsim: "town" (a few blocks of plots with
# roads, wells, a market and temples on a blank 60 x 60 map) and "city160" (a developed city of
# about 2,000 buildings on a blank 160 x 160 map, grown for ten game years before the ticks).
#
#   scripts/city_script.py town > town.txt
#   qzsim --data build/kitdata --blank 60 --script town.txt --ticks 19200
#   scripts/city_script.py city160 > city160.txt
#   qzsim --data build/kitdata --blank 160 --script city160.txt --ticks 20000
import sys

ONE_TILE = ["prefecture", "engineers_post", "barber", "clinic"]
TWO_TILE = ["small_temple_farm", "small_temple_ship", "small_temple_commerce", "small_temple_war",
            "small_temple_love", "market", "school", "library", "baths", "theatre"]


def town():
    out = ["treasury 1000000", "build road 0 30 59 30"]
    for x in (10, 20, 30, 40, 50):
        out.append(f"build road {x} 6 {x} 54")
    for y in (12, 48):
        out.append(f"build road 4 {y} 56 {y}")
    for y in (12, 30, 48):
        for x in (11, 21, 31, 41):
            out.append(f"build housing {x} {y - 2} {x + 8} {y - 1}")
            out.append(f"build housing {x} {y + 1} {x + 8} {y + 2}")
        for x in (13, 17, 23, 27, 33, 37, 43, 47):
            out.append(f"build well {x} {y - 3}")
            out.append(f"build well {x} {y + 3}")
    services = ["small_temple_farm", "small_temple_ship", "small_temple_commerce", "prefecture",
                "engineers_post", "market"]
    i = 0
    for y in (20, 38):
        for x in (11, 21, 31, 41):
            out.append(f"build {services[i % len(services)]} {x} {y}")
            i += 1
    return out


def city160():
    # Streets every 10 tiles; in each 9 x 9 block between them: a 1x1 service and 14 plots along
    # the street above with two wells behind them, a 2x2 service on the street to the left, a 1x1
    # service on the street to the right and a row of seven 1x1 services on the street below. The
    # entry is on the east edge at (159, 80). The blocks are built twice, a year apart, so that
    # what found no free building record the first time (merged houses free theirs) is built the
    # second; ten years grow the city before the ticks that are timed.
    out = ["treasury 5000000"]
    for s in range(5, 156, 10):
        out.append(f"build road 1 {s} 159 {s}")
        out.append(f"build road {s} 1 {s} 158")
    out.append("build road 155 80 159 80")
    blocks = []
    i = 0
    for by in range(5, 95, 10):
        for bx in range(5, 105, 10):
            blocks.append(f"build {ONE_TILE[i % len(ONE_TILE)]} {bx + 1} {by + 1}")
            blocks.append(f"build housing {bx + 3} {by + 1} {bx + 9} {by + 2}")
            blocks.append(f"build well {bx + 4} {by + 3}")
            blocks.append(f"build well {bx + 8} {by + 3}")
            blocks.append(f"build {TWO_TILE[i % len(TWO_TILE)]} {bx + 1} {by + 5}")
            blocks.append(f"build {ONE_TILE[(i + 1) % len(ONE_TILE)]} {bx + 9} {by + 5}")
            for k in range(7):
                blocks.append(f"build {ONE_TILE[(i + k) % len(ONE_TILE)]} {bx + 2 + k} {by + 9}")
            i += 1
    out += blocks
    out.append("ticks 9600")
    out += blocks
    out.append("ticks 86400")
    return out


if __name__ == "__main__":
    kinds = {"town": town, "city160": city160}
    if len(sys.argv) != 2 or sys.argv[1] not in kinds:
        sys.exit("usage: city_script.py town|city160")
    print("\n".join(kinds[sys.argv[1]]()))
