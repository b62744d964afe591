#!/usr/bin/env python3
# city_script.py: writes scripts of constructions for qzsim: "town" (a few blocks of plots with
# roads, wells, markets, a temple of each god, prefects, engineers, clinics and workshops on a
# blank 60 x 60 map), "city160" (a developed city on the kit's 160 x 160 map "coast160.map":
# about 1,400 buildings and 11,000 people in houses of a dozen levels, with every service, venue,
# farm, raw material, workshop and store, grown over ten game years before the ticks) and
# "seaport" (a harbour town on the kit's "seaport80.map": docks on every shore of its bay,
# wharves, a shipyard, warehouses, and sea routes to Carthago and Athenae). With an OUTPUT path
# the script goes there instead of to the standard output (the build writes city160.txt so for
# the tests and the tick benchmark).
#
#   scripts/city_script.py town > town.txt
#   qzsim --data build/kitdata --blank 60 --script town.txt --ticks 19200
#   scripts/city_script.py city160 > city160.txt
#   qzsim --data build/kitdata --map build/kitdata/coast160.map --script city160.txt --ticks 20000
#   scripts/city_script.py seaport > seaport.txt
#   qzsim --data build/kitdata --map build/kitdata/seaport80.map --script seaport.txt
import sys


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


# ---------------------------------------------------------------------------------------------
# city160
# ---------------------------------------------------------------------------------------------

SIDE = 160
YEAR = 9600   # ticks

SIZES = {
    "market": 2, "school": 2, "library": 2, "baths": 2, "theatre": 2, "oracle": 2, "forum": 2,
    "small_temple_farm": 2, "small_temple_ship": 2, "small_temple_commerce": 2, "small_temple_war": 2,
    "small_temple_love": 2, "medium_statue": 2, "clay_pit": 2, "timber_yard": 2, "marble_quarry": 2,
    "iron_mine": 2, "wine_workshop": 2, "oil_workshop": 2, "weapons_workshop": 2, "furniture_workshop": 2,
    "pottery_workshop": 2, "amphitheatre": 3, "hospital": 3, "academy": 3, "granary": 3, "warehouse": 3,
    "large_temple_farm": 3, "large_temple_ship": 3, "large_temple_commerce": 3, "large_temple_war": 3,
    "large_temple_love": 3, "gladiator_school": 3, "lion_house": 3, "actor_colony": 3, "chariot_maker": 3,
    "large_statue": 3, "wheat_farm": 3, "vegetable_farm": 3, "fruit_farm": 3, "olive_farm": 3,
    "vine_farm": 3, "pig_farm": 3, "colosseum": 5, "senate": 5, "hippodrome": (15, 5),
}
GODS = ["farm", "ship", "commerce", "war", "love"]


class Plan:
    """The constructions of a city by the year they are built in, with every tile they take, so
    that nothing is built over something the plan already holds."""

    def __init__(self, side=SIDE):
        self.side = side
        self.lines = {}   # tick -> script lines
        self.used = {}    # tile -> what the plan put there
        self.plazas = set()

    def emit(self, year, line):
        self.lines.setdefault(int(round(year * YEAR)), []).append(line)

    def free(self, x, y, w=1, h=1):
        return all((i, j) not in self.used for j in range(y, y + h) for i in range(x, x + w))

    def take(self, x, y, w, h, what):
        for j in range(y, y + h):
            for i in range(x, x + w):
                if not (0 <= i < self.side and 0 <= j < self.side):
                    raise SystemExit(f"{what} at {x},{y} leaves the map")
                if (i, j) in self.used:
                    raise SystemExit(f"{what} at {x},{y} over {self.used[(i, j)]} at {i},{j}")
                self.used[(i, j)] = what

    def reserve(self, year, x1, y1, x2, y2):
        """A site built on after the start is walled in from the start, so that no walker stands
        on it and no house grows into it; the walls are cleared right before the building."""
        if year > 0:
            for y in range(y1, y2 + 1):
                self.emit(0, f"build wall {x1} {y} {x2} {y}")
            self.emit(year, f"build clear {x1} {y1} {x2} {y2}")

    def build(self, year, kind, x, y):
        n = SIZES.get(kind, 1)
        w, h = n if isinstance(n, tuple) else (n, n)
        self.take(x, y, w, h, kind)
        self.reserve(year, x, y, x + w - 1, y + h - 1)
        self.emit(year, f"build {kind} {x} {y}")

    def road(self, year, x1, y1, x2, y2):
        """A straight road; tiles already road or aqueduct (a crossing) are passed over."""
        assert x1 == x2 or y1 == y2
        new = 0
        for j in range(min(y1, y2), max(y1, y2) + 1):
            for i in range(min(x1, x2), max(x1, x2) + 1):
                old = self.used.get((i, j))
                if old is None:
                    new += 1
                    self.used[(i, j)] = "road"
                elif old == "aqueduct":
                    new += 1
                    self.used[(i, j)] = "road+aqueduct"
                elif old not in ("road", "road+aqueduct"):
                    raise SystemExit(f"road {x1},{y1}-{x2},{y2} over {old} at {i},{j}")
        if new:
            self.emit(year, f"build road {x1} {y1} {x2} {y2}")

    def reservoirs(self, year, x1, x2, y):
        """Two reservoirs centred on (x1, y) and (x2, y), joined by an aqueduct along the row."""
        self.take(x1 - 1, y - 1, 3, 3, "reservoir")
        self.take(x2 - 1, y - 1, 3, 3, "reservoir")
        for i in range(x1 + 2, x2 - 1):
            self.used[(i, y)] = "road+aqueduct" if self.used.get((i, y)) == "road" else "aqueduct"
        self.emit(year, f"build reservoir {x1} {y} {x2} {y}")

    def houses(self, year, x1, y1, x2, y2):
        """Housing plots on the free tiles of the rectangle, one build per free run of a row."""
        for j in range(y1, y2 + 1):
            i = x1
            while i <= x2:
                if not self.free(i, j):
                    i += 1
                    continue
                k = i
                while k + 1 <= x2 and self.free(k + 1, j):
                    k += 1
                self.take(i, j, k - i + 1, 1, "house")
                self.reserve(year, i, j, k, j)
                self.emit(year, f"build housing {i} {j} {k} {j}")
                i = k + 1

    def script(self, end):
        out, now = [], 0
        for t in sorted(self.lines):
            if t > now:
                out.append(f"ticks {t - now}")
                now = t
            out += self.lines[t]
        out.append(f"ticks {end - now}")
        return out


# ---------------------------------------------------------------------------------------------
# The layout on the kit's "coast160.map", west to east: the farm belt by the sea (farms and
# granaries along the farm road), three quarters of houses and services, the east belt (workshops,
# warehouses, the venues' schools, workers' plots), and beyond it the east district (hippodrome,
# great temples, quarries and mines). North and south of the quarters the west belt holds the
# workshops by the clay pits, olive groves and vineyards of the farm belt's ends.
# ---------------------------------------------------------------------------------------------

def water_width(y):
    """The sea of the kit's coast covers x < water_width(y)."""
    return 23 + (y // 5) % 3


FARM_ROAD, BELT_ROAD = 28, 32
QX0, QX1, QXM = 32, 62, 47           # the quarters' west, east and middle streets
QUARTERS = [28, 52, 76]              # the top street of each quarter (24 rows each)
EAST_X = (63, 71)                    # the east belt's two halves, streets at x 62, 70 and 78
WEST_X = (33, 41)                    # the west belt's two halves, streets at x 32, 40 and 48
WEST_ROWS = list(range(4, 23, 6)) + list(range(100, 155, 6))   # west belt streets
EAST_ROWS = list(range(28, 125, 6))                            # east belt streets
CONNECTORS = [9, 18, 40, 52, 64, 76, 88, 100, 112, 124, 136, 148, 157]  # farm road to the belt road
TREE_ROWS = range(19, 52)            # the wood by the coast

# Obstacles cleared: a way through the wood for the two roads, the wood on the first coast
# reservoir and in the middle quarter's corner, timber yard sites, shrubs and trees in the
# districts, and a way through the trees that close in the map exit.
CLEARINGS = [(FARM_ROAD, 19, FARM_ROAD, 51), (BELT_ROAD, 19, BELT_ROAD, 51), (29, 19, 30, 19), (24, 36, 27, 38),
             (32, 27, 36, 35), (33, 19, 36, 26), (30, 21, 31, 22), (30, 24, 31, 25), (30, 27, 31, 28),
             (29, 31, 31, 33), (29, 43, 31, 45),
             (78, 67, 80, 69), (69, 85, 71, 87), (78, 103, 80, 119), (46, 92, 48, 94), (31, 94, 33, 96),
             (34, 56, 36, 58), (40, 119, 56, 135), (26, 150, 28, 152), (120, 149, 120, 155)]
TIMBER_SITES = [(30, 21), (30, 24), (30, 27)]


def aqueduct_row(y0):
    return y0 + 9


def coast_reservoir_x(ya):
    return max(water_width(y) for y in (ya - 1, ya, ya + 1)) + 1


def base(p):
    p.emit(0, "treasury 5000000")
    p.emit(0, "wages 50")
    for c in CLEARINGS:
        p.emit(0, "build clear %d %d %d %d" % c)
    for y0 in QUARTERS:
        ya = aqueduct_row(y0)
        p.reservoirs(0, coast_reservoir_x(ya), QXM, ya)
    p.road(0, FARM_ROAD, 0, FARM_ROAD, 159)
    p.road(0, BELT_ROAD, 0, BELT_ROAD, 159)
    for y in CONNECTORS:
        p.road(0, FARM_ROAD, y, BELT_ROAD, y)
    for y0 in QUARTERS:
        for r in (0, 3, 6, 12, 15, 18, 21, 24):
            p.road(0, QX0, y0 + r, QX1, y0 + r)
        p.road(0, QX0, y0, QX0, y0 + 24)
        p.road(0, QX1, y0, QX1, y0 + 24)
        p.road(0, QXM, y0, QXM, y0 + 6)
        p.road(0, QXM, y0 + 12, QXM, y0 + 24)
    for x in (40, 48):
        p.road(0, x, 4, x, 28)
        p.road(0, x, 100, x, 154)
    for y in WEST_ROWS:
        p.road(0, BELT_ROAD, y, 48, y)
    for x in (70, 78):
        p.road(0, x, 28, x, 124)
    for y in EAST_ROWS:
        p.road(0, QX1, y, 78, y)
    p.road(0, QX1, 100, QX1, 124)
    p.road(0, 78, 76, 159, 76)    # the avenue to the map entry
    p.road(0, 159, 76, 159, 80)
    p.road(0, 86, 77, 86, 99)     # the east street by the rocks
    p.road(0, 78, 124, 78, 147)   # the road to the map exit
    p.road(0, 78, 147, 120, 147)
    p.road(0, 120, 147, 120, 159)


# ---- quarters ----

STRIPS = [(1, 2), (4, 5), (13, 14), (16, 17), (19, 20), (22, 23)]  # house rows of a quarter
# Sites in a quarter by (row, column) from its top street and west street.
FOUNTAINS = [(r, c) for r in (4, 14, 20) for c in (4, 11, 19, 26)]
TEMPLES = [(a, c) for a, _ in STRIPS for c in (7, 22)]          # one 2x2 temple per strip half
STRIP2 = [(a, 17) for a, _ in STRIPS]                          # 2x2 sites in the east strips
PREFECTS = [(1, 10), (5, 21), (13, 10), (23, 21), (19, 25), (2, 5)]
ENGINEERS = [(5, 10), (1, 21), (23, 10), (13, 21), (16, 5), (22, 25)]
CLINICS = [(2, 13), (4, 16), (16, 13), (19, 16)]
BARBERS = [(14, 16), (22, 13), (5, 13), (19, 13)]
STATUES = [(1, 25), (5, 27), (13, 27), (17, 27), (20, 29), (23, 27)]
MARKET_W = [(4, 1), (16, 1)]   # markets at the west street, each next to a farm belt granary
WEST = [(7, c) for c in (1, 3, 5, 7, 9, 11)] + [(10, c) for c in (1, 3, 5, 7, 9, 11)]  # civic block
EAST2 = [(7, 28), (10, 22), (10, 24), (10, 26), (10, 28)]
EAST3 = [(7, 22), (7, 25)]
EAST5 = (7, 17)


def quarter_at(y0, rc):
    return QX0 + rc[1], y0 + rc[0]


def quarter(p, y0, year, civic, statues=0, plazas=False):
    """A quarter built at the year given: its plots with their keepers, clinics, fountains and ten
    temples (two of each god); civic lists (year, site list, index, kind) for the rest."""
    for rc in PREFECTS:
        p.build(year, "prefecture", *quarter_at(y0, rc))
    for rc in ENGINEERS:
        p.build(year, "engineers_post", *quarter_at(y0, rc))
    for rc in CLINICS:
        p.build(year, "clinic", *quarter_at(y0, rc))
    for rc in MARKET_W:
        p.build(year, "market", *quarter_at(y0, rc))
    for i in range(10):
        p.build(year, "small_temple_" + GODS[(i + y0 // 24) % 5], *quarter_at(y0, TEMPLES[i]))
    for (when, sites, i, kind) in civic:
        assert sites is not STRIP2 or when == year, "the strips' sites are built with the plots"
        p.build(when, kind, *quarter_at(y0, EAST5 if sites is None else sites[i]))
    for rc in STATUES[:statues]:
        p.build(year, "small_statue", *quarter_at(y0, rc))
    for rc in FOUNTAINS:
        p.build(year + 0.01, "fountain", *quarter_at(y0, rc))
    for (a, b) in STRIPS:
        p.houses(year, QX0 + 1, y0 + a, QX1 - 1, y0 + b)
    if plazas:
        for r in (0, 3, 6, 12, 15, 18, 21, 24):
            if y0 + r not in p.plazas:
                p.plazas.add(y0 + r)
                p.emit(year + 0.01, f"build plaza {QX0} {y0 + r} {QX1} {y0 + r}")


def quarters(p):
    # The rich quarter: every service, plazas and statues.
    t, h = 0, 0.5
    quarter(p, 52, t, [
        (t, WEST, 0, "market"), (t, WEST, 6, "market"), (t, WEST, 5, "market"), (t, WEST, 11, "market"),
        (t, WEST, 2, "school"), (t, WEST, 8, "school"), (t, STRIP2, 1, "school"), (t, STRIP2, 4, "school"),
        (t, WEST, 3, "library"), (t, WEST, 9, "library"), (t, STRIP2, 3, "library"), (t, STRIP2, 2, "school"),
        (h, WEST, 4, "theatre"), (h, WEST, 10, "theatre"), (h, WEST, 1, "baths"), (h, WEST, 7, "baths"),
        (t, STRIP2, 0, "market"), (t, STRIP2, 5, "market"),
        (t, BARBERS, 0, "barber"), (t, BARBERS, 1, "barber"), (t, BARBERS, 2, "barber"), (t, BARBERS, 3, "barber"),
        (1.5, EAST3, 0, "hospital"), (1.0, EAST3, 1, "amphitheatre"), (2.0, None, 0, "colosseum"),
        (1.0, EAST2, 2, "library"), (1.0, EAST2, 4, "theatre"), (1.0, EAST2, 1, "forum"),
        (0.5, EAST2, 3, "medium_statue"), (0.5, EAST2, 0, "medium_statue"),
    ], statues=6, plazas=True)
    # The upper quarter: all but the hospital, with the forum.
    t = 1.0
    quarter(p, 76, t, [
        (t, WEST, 0, "market"), (t, WEST, 6, "market"), (t, WEST, 5, "market"), (t, WEST, 11, "market"),
        (t, WEST, 2, "school"), (t, WEST, 8, "school"), (t, STRIP2, 1, "school"), (t, STRIP2, 4, "school"),
        (t, WEST, 3, "library"), (t, WEST, 9, "library"), (t, WEST, 4, "theatre"), (t, STRIP2, 3, "theatre"),
        (t, WEST, 1, "baths"), (t, STRIP2, 2, "baths"), (t, WEST, 10, "baths"), (t, WEST, 7, "theatre"),
        (t, BARBERS, 0, "barber"), (t, BARBERS, 1, "barber"), (t, STRIP2, 0, "market"), (t, STRIP2, 5, "market"),
        (t, BARBERS, 2, "barber"), (t, BARBERS, 3, "barber"), (2.0, EAST3, 0, "academy"), (2.0, EAST3, 1, "amphitheatre"), (2.5, None, 0, "colosseum"),
        (2.5, EAST2, 2, "forum"), (2.0, EAST2, 4, "theatre"),
    ], statues=2, plazas=True)
    # The middle quarter: theatres and an amphitheatre, one baths and the senate.
    t, h = 2.5, 3.0
    quarter(p, 28, t, [
        (t, WEST, 0, "market"), (t, WEST, 6, "market"), (t, WEST, 5, "market"), (t, WEST, 11, "market"),
        (t, WEST, 2, "school"), (t, WEST, 8, "school"), (t, STRIP2, 1, "school"), (t, STRIP2, 4, "school"),
        (t, WEST, 3, "library"), (t, WEST, 9, "library"), (t, WEST, 4, "theatre"), (t, STRIP2, 3, "theatre"),
        (t, WEST, 1, "baths"), (t, BARBERS, 0, "barber"), (t, BARBERS, 2, "barber"), (h, EAST3, 1, "amphitheatre"),
        (h, None, 0, "senate"),
        (t, STRIP2, 0, "market"), (t, STRIP2, 5, "market"),
        (h, EAST3, 0, "hospital"), (h, EAST2, 0, "forum"), (h, EAST2, 2, "theatre"), (h, EAST2, 4, "library"),
    ])


# ---- the belts ----

# Band by band (the rows between two of a belt's streets): what its two halves hold. G: two 3x3
# sites and a row of plots; K: six workshops; H: a row of plots with wells, a temple and a clinic.
WEST_BANDS = {4: "KG", 10: "GK", 16: "KK", 22: "KK", 100: "GK", 106: "KG", 112: "GK", 118: "KK",
              124: "KG", 130: "GK", 136: "KG", 142: "GK", 148: "GK"}
EAST_BANDS = {28: "GK", 34: "KG", 40: "KK", 46: "GK", 52: "KG", 58: "KK", 64: "GK", 70: "KG", 76: "KK",
              82: "GK", 88: "KG", 94: "KK", 100: "GK", 106: "KG", 112: "KK", 118: "GK"}
# When each part of the belts gets its plots and keepers: (first row, last row, year).
BELT_YEARS = [(46, 81, 0.0), (82, 105, 0.5), (28, 45, 1.0), (106, 129, 1.0), (0, 27, 1.0), (130, 159, 1.5)]
# A prefect and an engineer by the farm road just south of each street to the belt road.
FARM_KEEPERS = [(x, c + 1) for c in CONNECTORS if c + 1 < SIDE for x in (29, 30)]


def belt_year(y):
    for a, b, year in BELT_YEARS:
        if a <= y <= b:
            return year
    raise SystemExit(f"no year for belt row {y}")


def belt(p, bands, xs, sites, god):
    """A belt's plots and wells; a quarter of a year later, when the first people live there, its
    temples (while god is below 15: three of each god), clinics and keepers (in every other half
    band); its 3x3 and workshop sites go into sites, ready half a year after the plots."""
    for n, (b, halves) in enumerate(bands.items()):
        plots = belt_year(b + 1)
        year = plots + 0.25
        for h, (x0, kind) in enumerate(zip(xs, halves)):
            keeper = True
            if kind == "G":
                sites["big"] += [(plots + 0.5, x0, b + 1), (plots + 0.5, x0 + 4, b + 1)]
                if keeper:
                    p.build(year, "prefecture", x0 + 3, b + 1)
                    p.build(year, "engineers_post", x0 + 3, b + 5)
                p.build(year, "clinic", x0 + 2, b + 5)
                if god < 15:
                    p.build(year, "small_temple_" + GODS[god % 5], x0 + 5, b + 4)
                    god += 1
                p.build(plots, "well", x0 + 3, b + 3)
                p.houses(plots, x0, b + 4, x0 + 6, b + 5)
            elif kind == "K":
                for y in (b + 1, b + 4):
                    for dx in (0, 2, 4):
                        sites["workshop"].append((plots + 0.5, x0 + dx, y))
                if keeper:
                    p.build(year, "prefecture", x0 + 6, b + 1)
                    p.build(year, "engineers_post", x0 + 6, b + 2)
                p.houses(plots, x0 + 6, b + 1, x0 + 6, b + 2)
                p.houses(plots, x0 + 6, b + 4, x0 + 6, b + 5)
            elif kind == "H":
                p.houses(plots, x0, b + 1, x0 + 6, b + 2)
                p.build(plots, "well", x0 + 1, b + 3)
                p.build(plots, "well", x0 + 5, b + 3)
                if b + 6 < SIDE:
                    if keeper:
                        p.build(year, "prefecture", x0, b + 5)
                        p.build(year, "engineers_post", x0 + 6, b + 5)
                    p.build(year, "clinic", x0 + 3, b + 5)
                    if god < 15:
                        p.build(year, "small_temple_" + GODS[god % 5], x0 + 4, b + 4)
                    god += 1
    return god


def farm_slots():
    """The farm belt's 3x3 slots by the coast: column A west of the farm road, column B east of it."""
    reserved_a = set(TREE_ROWS)
    reserved_b = set(TREE_ROWS) | set(CONNECTORS) | {y for (_, y) in FARM_KEEPERS}
    for q in QUARTERS:
        ya = aqueduct_row(q)
        reserved_a |= {ya - 1, ya, ya + 1}
        reserved_b.add(ya)
    out = []
    for x, reserved in ((25, reserved_a), (29, reserved_b)):
        y = 0
        while y + 2 < SIDE:
            if any(r in reserved for r in (y, y + 1, y + 2)):
                y += 1
                continue
            out.append((x, y))
            y += 3
    return out


CENTRE_ROW = 64
FOOD_ROWS = range(36, 135)   # food farms by the quarters, raw materials north and south of them
# Granaries take farm slots east of the farm road, one every 12 rows, so that the farms' carts go
# a few tiles only: (year, row).
GRANARIES = [(0.12, 57), (0.12, 69), (0.5, 81), (0.5, 93), (1.0, 105), (1.5, 117), (2.0, 129), (2.5, 31),
             (2.5, 43)]
# What the farm belt and the belts get, in order: (year, kind, count). Food farms take the slots
# nearest the quarters, olive groves, vineyards and clay pits (column A, by the water) the ends.
# Wheat grows twice as fast as the other crops: most food farms grow it, and vegetables only as
# the second food the insulae and villas want. The pottery all stays in the city.
FARMS = [(0, "wheat_farm", 7), (0, "vegetable_farm", 1), (0.5, "wheat_farm", 4),
         (1.0, "wheat_farm", 3), (1.0, "vegetable_farm", 2), (1.0, "olive_farm", 3), (1.5, "wheat_farm", 2),
         (1.5, "vine_farm", 2), (1.5, "wheat_farm", 3), (2.0, "wheat_farm", 5),
         (2.0, "olive_farm", 2), (2.5, "wheat_farm", 3), (2.5, "vegetable_farm", 2), (3.0, "wheat_farm", 4),
         (3.0, "olive_farm", 1), (3.5, "vegetable_farm", 1),
         (4.5, "vine_farm", 1)]
CLAY_PITS = [(0.5, 3), (1.0, 2), (1.5, 2), (2.5, 2), (4.0, 2), (6.0, 1), (8.0, 1)]
BIG = [(0.5, "warehouse", 2), (0.5, "actor_colony", 1), (1.0, "warehouse", 2), (1.0, "gladiator_school", 1),
       (1.0, "actor_colony", 1), (1.5, "lion_house", 1), (1.5, "warehouse", 2), (2.0, "warehouse", 1),
       (2.0, "gladiator_school", 1), (2.5, "chariot_maker", 1), (2.5, "actor_colony", 1), (2.5, "warehouse", 1),
       (3.0, "warehouse", 2), (4.0, "warehouse", 2), (5.0, "warehouse", 2), (6.0, "warehouse", 2),
       (4.0, "actor_colony", 1), (4.0, "gladiator_school", 1)]
WORKSHOPS = [(1.0, "pottery_workshop", 4), (1.5, "oil_workshop", 3), (1.5, "furniture_workshop", 1),
             (1.5, "pottery_workshop", 3), (2.0, "wine_workshop", 2), (2.0, "pottery_workshop", 3),
             (2.0, "oil_workshop", 3), (2.5, "pottery_workshop", 3), (2.5, "oil_workshop", 2),
             (3.0, "pottery_workshop", 3), (3.0, "weapons_workshop", 1), (3.0, "oil_workshop", 3),
             (3.5, "wine_workshop", 1), (3.5, "furniture_workshop", 1), (3.5, "pottery_workshop", 3),
             (4.0, "oil_workshop", 3), (4.0, "pottery_workshop", 3), (4.5, "pottery_workshop", 2),
             (4.5, "oil_workshop", 2), (5.0, "pottery_workshop", 4), (5.0, "oil_workshop", 4),
             (5.5, "wine_workshop", 2), (5.5, "furniture_workshop", 2), (6.0, "pottery_workshop", 4),
             (6.0, "oil_workshop", 4), (6.5, "pottery_workshop", 4), (6.5, "wine_workshop", 4),
             (7.0, "furniture_workshop", 4), (7.0, "oil_workshop", 4)]
TIMBER = [(1.0, 1), (2.5, 1)]
RAW_FOR = {"olive_farm": "oil_workshop", "vine_farm": "wine_workshop", "clay_pit": "pottery_workshop"}


def economy(p, sites):
    taken = set()
    raw = {k: [] for k in RAW_FOR.values()}   # where each workshop's raw material comes from
    raw["furniture_workshop"] = list(TIMBER_SITES)
    raw["weapons_workshop"] = [(87, 87)]
    farm_sites = sorted(farm_slots(), key=lambda s: (abs(s[1] + 1 - CENTRE_ROW), s))

    def farm_site(food, clay=False):
        order = farm_sites if food else sorted(farm_sites, key=lambda s: s[1]) if clay else farm_sites[::-1]
        for s in order:
            if s in taken or ((s[1] in FOOD_ROWS) != food):
                continue
            if clay and (s[0] != 25 or max(water_width(y) for y in range(max(0, s[1] - 3), s[1] + 5)) < 24):
                continue   # a clay pit (x 26..27) needs the sea within 3 tiles
            taken.add(s)
            return s
        raise SystemExit("no farm slot left")
    for year, y in GRANARIES:
        taken.add((29, y))
        p.build(year, "granary", 29, y)
    # Fruit and meat for the west belt's south end only: its own granary and market, too far from
    # the quarters' markets for their buyers to come for them.
    for (x, y), kind in (((29, 150), "fruit_farm"), ((29, 153), "pig_farm")):
        taken.add((x, y))
        p.build(2.0, kind, x, y)
    p.build(1.5, "granary", 33, 149)
    sites["big"] = [s for s in sites["big"] if s[1:] not in ((33, 149), (37, 149))]
    p.build(2.0, "market", 37, 149)
    for year, count in CLAY_PITS:
        for _ in range(count):
            x, y = farm_site(False, clay=True)
            p.build(max(year, belt_year(y) + 0.5), "clay_pit", x + 1, y)
            raw["pottery_workshop"].append((x + 1, y))
    for year, kind, count in FARMS:
        for _ in range(count):
            food = kind not in ("olive_farm", "vine_farm")
            x, y = farm_site(food)
            p.build(max(year, belt_year(y) + (0 if food else 0.5)), kind, x, y)
            if kind in RAW_FOR:
                raw[RAW_FOR[kind]].append((x, y))

    def pick(kind, year, near=CENTRE_ROW):
        """The free site of the kind nearest the row among the parts lived in by the year."""
        ready = [s for s in sites[kind] if s[0] <= year]
        if not ready:
            raise SystemExit(f"no {kind} site ready by year {year}")
        s = min(ready, key=lambda s: (abs(s[2] + 1 - near), s[2], s[1]))
        sites[kind].remove(s)
        return s[1], s[2]
    # Granaries by the quarters' east side for the markets there: they get the food the farm belt's
    # granaries have no room for.
    for year, (x, y) in ((1.0, (63, 65)), (1.5, (63, 47)), (2.0, (63, 83))):
        sites["big"] = [s for s in sites["big"] if s[1:] != (x, y)]
        p.build(year, "granary", x, y)
    for year, kind, count in BIG:
        for _ in range(count):
            p.build(year, kind, *pick("big", year))
    for year, kind, count in WORKSHOPS:
        for _ in range(count):
            # The free workshop site nearest a producer of its raw material.
            ready = [s for s in sites["workshop"] if s[0] <= year]
            s = min(ready, key=lambda s: (min(max(abs(s[1] - x), abs(s[2] - y)) for x, y in raw[kind]), s[2], s[1]))
            sites["workshop"].remove(s)
            p.build(year, kind, s[1], s[2])
    timber = list(TIMBER_SITES)
    for year, count in TIMBER:
        for _ in range(count):
            p.build(year, "timber_yard", *timber.pop(0))
    for i, (x, y) in enumerate(FARM_KEEPERS):
        p.build(belt_year(y) + 0.25, ("prefecture", "engineers_post")[i % 2], x, y)


# ---- the east district and trade ----

def east(p):
    """The hippodrome and the great temples along the avenue, marble quarries and iron mines by
    the rocks, their keepers; trade with Capua."""
    p.road(0, 78, 92, 86, 92)     # from the mines to the east belt's workers
    for i, (x, y) in enumerate([(80, 77), (81, 77), (85, 82), (85, 94), (85, 88), (85, 86)]):
        p.build(1.5, ("prefecture", "engineers_post")[i % 2], x, y)
    p.build(3.0, "hippodrome", 80, 71)
    p.emit(2.5, "stock marble 36")
    # The great temples and the oracles east of the east belt, where its workers live.
    great = [(79, y) for y in range(29, 68, 4)] + [(79, y) for y in range(81, 98, 4)]
    for i, (x, y) in enumerate(great):
        p.build(2.5, "large_temple_" + GODS[i % 5], x, y)
    for y in (101, 104, 107):
        p.build(2.5, "oracle", 79, y)
    p.build(2.0, "marble_quarry", 87, 85)
    # Mines collapse and clay pits flood now and then (the map's random events take the oldest):
    # new ones open over the years.
    p.road(0, 86, 95, 95, 95)
    for year, (x, y) in zip((3.0, 5.0, 7.0, 8.5, 9.5), ((87, 87), (87, 89), (87, 91), (91, 93), (93, 93))):
        p.build(year, "iron_mine", x, y)
    p.emit(1.0, "open_route 2")
    p.emit(1.0, "trade wheat import")
    p.emit(1.0, "trade vegetables import")
    p.emit(2.0, "trade oil export 16")
    p.emit(2.0, "trade wine export 8")


# ---------------------------------------------------------------------------------------------
# seaport: the kit's "seaport80.map" has the sea along its west edge and a bay (rows 30..45, up
# to column 31) with a mole (columns 17..21, rows 37..45) running into it from the south shore.
# Ships come in at the west edge (0, 10) and leave there. A dock faces each way: one on the north
# quay (its water to the south), one on each side of the mole (west, east) and one on the south
# quay (north); wharves and the shipyard stand on the quays, warehouses behind them. The town
# lies east of the bay along the avenue to the map's entry (79, 40); farms are north of the bay.
# ---------------------------------------------------------------------------------------------

SEAPORT_SIZES = dict(SIZES, dock=3, wharf=2, shipyard=2, timber_yard=2, well=1)


def seaport():
    p = Plan(80)
    sizes = SEAPORT_SIZES

    def build(kind, x, y, year=0):
        n = sizes.get(kind, 1)
        p.take(x, y, n, n, kind)
        p.emit(year, f"build {kind} {x} {y}")

    def aqueduct(x1, y1, x2, y2):
        for j in range(min(y1, y2), max(y1, y2) + 1):
            for i in range(min(x1, x2), max(x1, x2) + 1):
                p.take(i, j, 1, 1, "aqueduct")
        p.emit(0, f"build aqueduct {x1} {y1} {x2} {y2}")

    p.emit(0, "treasury 1000000")
    p.emit(0, "wages 40")
    # Water for the town: a reservoir at the bay's east end fills from the sea and sends it on by
    # aqueducts to one in the middle of the town and one at its east side.
    reservoirs = ((33, 33), (50, 43), (70, 43))   # centres
    for x, y in reservoirs:
        p.take(x - 1, y - 1, 3, 3, "reservoir")
    p.emit(0, "build reservoir 33 33")
    aqueduct(35, 33, 50, 33)
    aqueduct(50, 34, 50, 41)
    p.emit(0, "build reservoir 50 43")
    aqueduct(52, 43, 68, 43)
    p.emit(0, "build reservoir 70 43")

    def watered(x, y):
        """Within the reach of a reservoir, where fountains and baths have water."""
        return any(abs(x - cx) <= 11 and abs(y - cy) <= 11 for cx, cy in reservoirs)

    # The quays around the bay, the mole's street, the avenue to the entry and the exit road.
    p.road(0, 14, 28, 21, 28)
    p.road(0, 21, 27, 32, 27)
    p.road(0, 32, 27, 32, 31)
    p.road(0, 32, 35, 32, 48)
    p.road(0, 12, 48, 31, 48)
    p.road(0, 19, 37, 19, 47)
    p.road(0, 27, 47, 30, 47)
    p.road(0, 18, 6, 18, 26)
    p.road(0, 18, 27, 20, 27)
    p.road(0, 33, 40, 79, 40)
    p.road(0, 60, 61, 60, 79)
    # The harbour.
    build("shipyard", 15, 29)
    build("wharf", 18, 29)
    build("dock", 22, 28)
    build("dock", 16, 39)
    build("dock", 20, 39)
    # The docks burn easily: prefects at both ends of the mole and on each quay.
    build("prefecture", 18, 43)
    build("engineers_post", 20, 43)
    build("prefecture", 18, 37)
    build("prefecture", 20, 45)
    build("dock", 23, 45)
    build("wharf", 27, 45)
    build("wharf", 29, 45)
    build("prefecture", 26, 47)
    for x in (22, 26):
        build("warehouse", x, 24)
    build("granary", 29, 24)
    for x in (22, 26):
        build("warehouse", x, 49)
    build("prefecture", 20, 49)
    build("engineers_post", 21, 49)
    build("market", 30, 49)
    build("prefecture", 20, 26)
    build("engineers_post", 33, 29)
    # Wheat north of the bay, by the farm road; timber from the wood at the map's south-west.
    for y in (8, 12, 16, 20):
        build("wheat_farm", 15, y)
    build("granary", 19, 12)
    p.road(0, 14, 51, 20, 51)
    p.road(0, 14, 49, 14, 50)
    build("timber_yard", 16, 52)
    build("timber_yard", 18, 52)
    # The town east of the bay: streets of plots (rows 31-32, 38-39, 41-42, 48-49, 51-52, 58-59)
    # and between them lanes of services (rows 35, 45, 55) with wells, keepers and 2 x 2 services
    # along both sides.
    for x in (46, 56, 66):
        p.road(0, x, 30, x, 60)
    p.road(0, 32, 49, 32, 60)
    for y in (30, 35, 45, 60):
        p.road(0, 33, y, 65, y)
    for y in (50, 55):
        p.road(0, 47, y, 65, y)
    p.road(0, 33, 55, 39, 55)
    # Workshops east of the town for the timber and the iron from over the sea, and the actors'
    # school for its theatres.
    build("actor_colony", 67, 31)
    for kind, y in (("furniture_workshop", 34), ("weapons_workshop", 37), ("furniture_workshop", 46),
                    ("weapons_workshop", 49)):
        build(kind, 67, y)
    blocks = ((33, 45), (47, 55), (57, 65))
    for y in (31, 38, 41, 48, 51, 58):
        for x0, x1 in blocks:
            if x0 == 33 and y in (48, 51):
                continue   # the rocks
            p.houses(0, x0, y, x1, y + 1)
    services = iter(["market", "small_temple_farm", "school", "small_temple_ship", "medium_statue", "library",
                     "small_temple_commerce", "theatre", "market", "small_temple_war", "school",
                     "small_temple_love", "medium_statue", "market", "library", "theatre", "small_temple_farm",
                     "small_temple_ship", "market", "school", "small_temple_commerce", "medium_statue",
                     "small_temple_war", "market", "library", "small_temple_love", "theatre"] * 3)
    keepers = iter(["prefecture", "engineers_post", "clinic", "prefecture", "engineers_post", "barber"] * 30)
    for lane in (35, 45, 55):
        for x0, x1 in blocks:
            if lane == 55 and x0 == 33:
                x1 = 39   # the rocks
            for top in (lane - 2, lane + 1):
                well_row = top if top < lane else top + 1   # the row nearest the plots
                keeper_row = top + 1 if well_row == top else top
                x = x0
                while x <= x1:
                    # A column of water and a keeper every five tiles, where a 2 x 2 service does
                    # not fit, and by the tiles the water network takes; 2 x 2 services between.
                    if (x - x0) % 5 == 0 or x == x1 or not p.free(x, top, 2, 2):
                        if p.free(x, well_row):
                            build("fountain" if watered(x, well_row) else "well", x, well_row)
                        if p.free(x, keeper_row):
                            build(next(keepers), x, keeper_row)
                        x += 1
                    else:
                        kind = next(services)
                        build("baths" if kind == "medium_statue" and watered(x, top) else kind, x, top)
                        x += 2
    # Trade by sea: timber, clay, furniture and weapons out, pottery, oil, fruit, meat and iron in.
    p.emit(0.05, "open_route 3")
    p.emit(0.05, "open_route 4")
    for line in ("trade pottery import", "trade oil import", "trade fruit import", "trade meat import",
                 "trade iron import", "trade timber export", "trade clay export", "trade furniture export",
                 "trade weapons export"):
        p.emit(0.05, line)
    for line in ("stock clay 12", "stock furniture 8", "stock timber 8"):
        p.emit(0.05, line)
    return p.script(2 * YEAR)


def city160():
    p = Plan()
    base(p)
    quarters(p)
    sites = {"big": [], "workshop": []}
    god = belt(p, EAST_BANDS, EAST_X, sites, 0)
    belt(p, WEST_BANDS, WEST_X, sites, god)
    economy(p, sites)
    east(p)
    return p.script(10 * YEAR)


if __name__ == "__main__":
    kinds = {"town": town, "city160": city160, "seaport": seaport}
    if len(sys.argv) not in (2, 3) or sys.argv[1] not in kinds:
        sys.exit("usage: city_script.py town|city160|seaport [OUTPUT]")
    text = "\n".join(kinds[sys.argv[1]]()) + "\n"
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w") as out:
            out.write(text)
    else:
        sys.stdout.write(text)
