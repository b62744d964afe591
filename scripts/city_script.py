#!/usr/bin/env python3
# city_script.py: writes scripts of constructions for qzsim: "town" (a few blocks of plots with
# roads, wells, markets, a temple of each god, prefects, engineers, clinics and workshops on a
# blank 60 x 60 map) and "city160" (a developed city of about 1,600 buildings and 5,000 people on a
# blank 160 x 160 map, grown for ten game years before the ticks).
#
#   scripts/city_script.py town > town.txt
#   qzsim --data build/kitdata --blank 60 --script town.txt --ticks 19200
#   scripts/city_script.py city160 > city160.txt
#   qzsim --data build/kitdata --blank 160 --script city160.txt --ticks 20000
import sys

ONE_TILE = ["prefecture", "engineers_post", "barber", "clinic"]
TWO_TILE = ["small_temple_farm", "small_temple_ship", "small_temple_commerce", "small_temple_war",
            "small_temple_love", "market", "school", "library", "baths", "theatre"]  # the five temples first
KEEPERS = ["prefecture", "engineers_post"]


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
    services = ["small_temple_farm", "small_temple_ship", "small_temple_commerce", "small_temple_war",
                "small_temple_love", "market"]
    i = 0
    for y in (20, 38):
        for x in (11, 21, 31, 41):
            out.append(f"build {services[i % len(services)]} {x} {y}")
            i += 1
    # Prefects and engineers along the cross streets against fire and collapse, and clinics at the
    # town's ends against plague.
    for y, keeper in ((17, "prefecture"), (24, "engineers_post"), (35, "prefecture"), (42, "engineers_post")):
        for x in (9, 19, 29, 39, 49):
            out.append(f"build {keeper} {x} {y}")
    for y in (20, 38):
        for x in (9, 51):
            out.append(f"build clinic {x} {y}")
    # Work for the town: rows of workshops along streets above and below it.
    for y, row in ((3, 1), (56, 57)):
        out.append(f"build road 4 {y} 56 {y}")
        for x in (10, 20, 30, 40, 50):
            out.append(f"build road {x} {min(y, 6)} {x} {max(y, 54)}")
        for x in range(4, 55, 3):
            out.append(f"build pottery_workshop {x} {row}")
    return out


def city160():
    # Streets every 10 tiles; in each 9 x 9 block between them: a 1x1 service and 7 plots along the
    # street above with two wells behind them, a 2x2 service on the street to the left, a 1x1
    # service on the street to the right and a row of seven 1x1 services on the street below. The
    # entry is on the east edge at (159, 80). The first year the blocks get only their plots, a
    # prefect or an engineer and a temple, so that the few first workers keep fire and collapse
    # away; a year later the whole blocks are built, and ten years grow the city before the ticks
    # that are timed. The services take more workers than the people can give, so that nobody is
    # out of work and the city stays content.
    out = ["treasury 5000000"]
    for s in range(5, 156, 10):
        out.append(f"build road 1 {s} 159 {s}")
        out.append(f"build road {s} 1 {s} 158")
    out.append("build road 155 80 159 80")
    first = []
    blocks = []
    i = 0
    for by in range(5, 95, 10):
        for bx in range(5, 105, 10):
            houses = [f"build housing {bx + 3} {by + 1} {bx + 9} {by + 1}",
                      f"build well {bx + 4} {by + 2}",
                      f"build well {bx + 8} {by + 2}"]
            first.append(f"build {KEEPERS[(i + by // 10) % 2]} {bx + 1} {by + 1}")
            first += houses
            first.append(f"build {TWO_TILE[i % 5]} {bx + 1} {by + 5}")
            blocks.append(f"build {ONE_TILE[i % len(ONE_TILE)]} {bx + 1} {by + 1}")
            blocks += houses
            blocks.append(f"build {TWO_TILE[i % len(TWO_TILE)]} {bx + 1} {by + 5}")
            blocks.append(f"build {ONE_TILE[(i + 1) % len(ONE_TILE)]} {bx + 9} {by + 5}")
            for k in range(7):
                blocks.append(f"build {ONE_TILE[(i + k) % len(ONE_TILE)]} {bx + 2 + k} {by + 9}")
            i += 1
    out += first
    out.append("ticks 9600")
    out += blocks
    out.append("ticks 86400")
    return out


if __name__ == "__main__":
    kinds = {"town": town, "city160": city160}
    if len(sys.argv) != 2 or sys.argv[1] not in kinds:
        sys.exit("usage: city_script.py town|city160")
    print("\n".join(kinds[sys.argv[1]]()))
