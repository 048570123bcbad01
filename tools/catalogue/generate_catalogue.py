#!/usr/bin/env python3
"""Sample fan catalogue of Zarnik: writes data/catalogue/razmkvm.csv (general-purpose and
pressurization fans) and data/catalogue/razmkvmsmk.csv (smoke-exhaust fans).

How the numbers come about
--------------------------
Every series belongs to one of a few fan types (radial scroll, duct, roof, axial). A type is a
dimensionless characteristic: the pressure coefficient psi and the efficiency eta as functions of
the flow coefficient phi, sampled over the type's working range. A fan of diameter D (m) at speed
n (rpm) has the tip speed u = pi*D*n/60 and

    Q [m3/h] = phi * (pi*D^2/4) * u * 3600        (so Q ~ n*D^3)
    P [Pa]   = psi * rho * u^2, rho = 1.2 kg/m3    (so P ~ n^2*D^2)
    N [kW]   = P*Q / 3600 / 1000 / eta            (so N ~ n^3*D^5)

which are the fan laws. Each fan gets a small deterministic variation of the shape (a fixed seed),
8 to 20 curve points, a motor from the standard power row, a price, sound levels, a mass and a
length derived from its size and duty. Columns 61..80 carry the efficiency in percent.

Pole counts give the speeds 2: 2850, 4: 1420, 6: 940, 8: 710, 12: 470, 16: 350 rpm (single-phase
motors run a little slower).

Re-running
----------
    python3 tools/catalogue/generate_catalogue.py          # writes both CSVs, then checks them
    python3 tools/catalogue/generate_catalogue.py --check  # only checks the CSVs as they are

The output is deterministic: the same script always writes the same files. The build turns the
CSVs into zarnik.sqlite (tools/catalogue/make_catalogue.cpp); it does not run this script.

The check verifies the catalogue's contract (strictly ascending flows, pressure falling over the
last half of every curve, efficiency 40..80 %, 8..20 points, unique displayed names, row counts)
and the main user story: duty 5000 m3/h at 500 Pa with a 15 % band must give a handful of
accepted fans on each tab of the general selection, and the smoke catalogue at 400 degrees C
(pressures and powers scaled by 293/673) must too. The acceptance rule is the selection's: the
four-point Lagrange interpolation and the 31 trial flows of the band.
"""

import csv
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "data", "catalogue"))
GENERAL_CSV = os.path.join(OUT_DIR, "razmkvm.csv")
SMOKE_CSV = os.path.join(OUT_DIR, "razmkvmsmk.csv")

SEED = 20240611
RHO = 1.2

RPM = {2: 2850, 4: 1420, 6: 940, 8: 710, 12: 470, 16: 350}
RPM_SINGLE_PHASE = {2: 2750, 4: 1370, 6: 910}

MOTOR_ROW = [0.06, 0.09, 0.12, 0.18, 0.25, 0.37, 0.55, 0.75, 1.1, 1.5, 2.2, 3.0, 4.0, 5.5, 7.5, 11.0,
             15.0, 18.5, 22.0, 30.0, 37.0, 45.0, 55.0, 75.0, 90.0, 110.0, 132.0, 160.0, 200.0]

# Standard round duct diameters and the square/rectangular duct sizes of the modular units.
ROUND_DUCTS = [100, 125, 160, 200, 250, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000,
               1120, 1250, 1400]


def eta_bump(t, ends, peak, at=0.5):
    """Efficiency over the working range: `ends` at the start, `peak` at t = at."""
    width = max(at, 1.0 - at)
    return ends + (peak - ends) * (1.0 - ((t - at) / width) ** 2)


# Fan types: the flow-coefficient range and the pressure/efficiency shapes over t = 0..1.
SHAPES = {
    # Backward-curved radial impeller in a scroll casing: a flat, slightly rising start.
    "radial": dict(phi=(0.05, 0.25), psi=lambda t: 0.50 * (1 + 0.10 * t - 0.62 * t * t),
                   eta=lambda t: eta_bump(t, 0.47, 0.78, 0.55)),
    # Radial impeller of higher flow, for pressurization.
    "radial_wide": dict(phi=(0.07, 0.31), psi=lambda t: 0.44 * (1 + 0.06 * t - 0.66 * t * t),
                        eta=lambda t: eta_bump(t, 0.46, 0.76, 0.55)),
    # Duct fan (radial or mixed-flow impeller in a duct casing), static pressure.
    "duct": dict(phi=(0.05, 0.30), psi=lambda t: 0.42 * (1 - 0.12 * t - 0.58 * t * t),
                 eta=lambda t: eta_bump(t, 0.45, 0.74)),
    # Duct fan with an EC motor: the power is the electric input, motor losses included.
    "duct_ec": dict(phi=(0.05, 0.30), psi=lambda t: 0.44 * (1 - 0.10 * t - 0.60 * t * t),
                    eta=lambda t: 0.9 * eta_bump(t, 0.50, 0.76)),
    # Radial roof fan.
    "roof": dict(phi=(0.07, 0.27), psi=lambda t: 0.38 * (1 + 0.05 * t - 0.70 * t * t),
                 eta=lambda t: eta_bump(t, 0.45, 0.72)),
    # Low-noise roof fan: wider blades, lower speed per duty.
    "roof_quiet": dict(phi=(0.09, 0.30), psi=lambda t: 0.46 * (1 + 0.04 * t - 0.68 * t * t),
                       eta=lambda t: eta_bump(t, 0.46, 0.73)),
    # Axial fan, only the stable part right of the stall dip.
    "axial": dict(phi=(0.10, 0.42), psi=lambda t: 0.20 * (1 - 0.25 * t - 0.55 * t * t),
                  eta=lambda t: eta_bump(t, 0.45, 0.76, 0.45)),
}


def motor_for(power_kw):
    for m in MOTOR_ROW:
        if m >= power_kw * 1.1:
            return m
    return MOTOR_ROW[-1]


def motor_text(m):
    text = ("%g" % m)
    return text.replace(".", ",")


def comma_number(d):
    """D/100 in the shortest form with a decimal comma (250 -> 2,5, 1000 -> 10)."""
    return ("%.15g" % (d / 100.0)).replace(".", ",")


def sig(x, digits):
    if x == 0:
        return 0.0
    return round(x, digits - 1 - int(math.floor(math.log10(abs(x)))))


def num_text(x):
    """Numbers in the CSV: integers without a fraction, reals in their shortest form."""
    if x is None:
        return ""
    if isinstance(x, bool):
        return "1" if x else "0"
    if isinstance(x, int):
        return str(x)
    if float(x).is_integer():
        return str(int(x))
    return repr(float(x))


def make_curve(shape, d_mm, rpm, npts, rng):
    """The stored curve of one fan: lists of Q (m3/h), P (Pa), N (kW), efficiency (%)."""
    s = SHAPES[shape]
    phi_lo, phi_hi = s["phi"]
    phi_lo *= 1 + rng.uniform(-0.03, 0.03)
    phi_hi *= 1 + rng.uniform(-0.02, 0.02)
    psi_scale = 1 + rng.uniform(-0.03, 0.03)
    eta_scale = 1 + rng.uniform(-0.015, 0.01)
    d = d_mm / 1000.0
    u = math.pi * d * rpm / 60.0
    area = math.pi * d * d / 4.0
    qs, ps, ns, es = [], [], [], []
    for i in range(npts):
        t = i / (npts - 1)
        phi = phi_lo + (phi_hi - phi_lo) * t
        psi = s["psi"](t) * psi_scale
        eta = min(0.79, max(0.42, s["eta"](t) * eta_scale))
        q = phi * area * u * 3600.0
        p = psi * RHO * u * u
        q = round(q) if q >= 200 else round(q, 1)
        p = round(p, 1)
        n = sig(p * q / 3600.0 / 1000.0 / eta, 4)
        qs.append(q)
        ps.append(p)
        ns.append(n)
        es.append(round(p * q / 3600.0 / 1000.0 / n * 100.0, 1))
    return qs, ps, ns, es


def sound_levels(q_bep, p_bep, rng, quiet=0.0):
    lw = 25.0 + 10.0 * math.log10(q_bep / 3600.0) + 20.0 * math.log10(p_bep) - quiet
    lin = round(lw - 10 + rng.uniform(-1.0, 1.0))
    lout = round(lw - 7 + rng.uniform(-1.0, 1.0))
    larr = round(lw - 22 + rng.uniform(-1.5, 1.5))
    return float(lin), float(lout), float(larr)


# ---------------------------------------------------------------------------------------------
# Series of the general catalogue.
#   conn: "round" (Krugl, A = diameter), "rect" (A x B), "square" (A; B = A, empty or 0)
#   sizes: list of (D, A, B); poles(D) -> list of (poles, three_phase)
# ---------------------------------------------------------------------------------------------

def poles_by(table):
    """table: list of (max_D, [(poles, three_phase), ...]) in ascending max_D."""
    def pick(d):
        for max_d, variants in table:
            if d <= max_d:
                return variants
        return table[-1][1]
    return pick


def round_sizes(ds, a_of=lambda d: d):
    return [(d, a_of(d), None) for d in ds]


def next_round_duct(x):
    for a in ROUND_DUCTS:
        if a >= x:
            return a
    return ROUND_DUCTS[-1]


GENERAL_SERIES = [
    # The radial scroll series of the general selection (full pressure).
    dict(series="ЛР-40-15", shape="radial", davlen=True, conn="round", krysh=False, podpor=False,
         sizes=round_sizes([250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250],
                           lambda d: next_round_duct(0.8 * d)),
         poles=poles_by([(315, [(2, False), (2, True), (4, False), (4, True)]),
                         (500, [(2, True), (4, True), (6, True)]),
                         (800, [(4, True), (6, True), (8, True)]),
                         (1250, [(6, True), (8, True)])]),
         points=(12, 20), price=(18000, 2200), length=1.35),
    # Round duct fans.
    dict(series="ТН", shape="duct", davlen=False, conn="round", krysh=False, podpor=False,
         sizes=[(160, 100, None), (180, 125, None), (200, 160, None), (250, 200, None), (280, 250, None),
                (315, 315, None), (355, 355, None), (400, 400, None), (450, 450, None),
                (500, 500, None), (560, 560, None), (630, 630, None)],
         poles=poles_by([(315, [(2, False), (4, False), (2, True), (4, True)]),
                         (450, [(2, True), (4, True), (6, True)]),
                         (630, [(4, True), (6, True), (8, True)])]),
         points=(8, 12), price=(5200, 1600), length=1.1),
    # Compact round duct fans for small ducts.
    dict(series="ТНК", shape="duct", davlen=False, conn="round", krysh=False, podpor=False,
         sizes=[(125, 100, None), (140, 100, None), (160, 125, None), (180, 125, None), (200, 160, None),
                (225, 160, None), (250, 200, None), (280, 200, None), (315, 250, None)],
         poles=poles_by([(315, [(2, False), (4, False), (2, True), (4, True)])]),
         points=(8, 10), price=(3900, 1300), length=1.0),
    # Rectangular duct fans on the duct sizes of the modular units.
    dict(series="ТНР", shape="duct", davlen=False, conn="rect", krysh=False, podpor=False,
         sizes=[(225, 400, 200), (250, 500, 250), (280, 500, 300), (315, 600, 300), (355, 600, 350),
                (400, 700, 400), (450, 800, 500), (500, 900, 500), (560, 1000, 500)],
         poles=poles_by([(280, [(2, False), (4, False), (2, True), (4, True)]),
                         (400, [(2, True), (4, True), (6, True)]),
                         (560, [(4, True), (6, True), (8, True)])]),
         points=(9, 14), price=(8200, 2000), length=1.6),
    # Square duct fans in a sound-insulated casing, named by duct size and motor. B = A, so the
    # modular units list them under their square duct size "A*A".
    dict(series="ТНЛ", shape="duct", davlen=False, conn="square", krysh=False, podpor=False,
         sizes=[(250, 300, 300), (315, 400, 400), (400, 500, 500), (450, 600, 600),
                (500, 700, 700), (560, 800, 800)],
         poles=poles_by([(315, [(2, False), (4, False), (2, True), (4, True)]),
                         (450, [(4, True), (6, True)]),
                         (560, [(4, True), (6, True), (8, True)])]),
         points=(8, 11), price=(12000, 2400), length=1.9, manual=True),
    # Radial roof fans.
    dict(series="ГОМС", shape="roof", davlen=False, conn="square", krysh=True, podpor=False,
         sizes=[(250, 350, None), (280, 350, None), (315, 400, None), (355, 450, None), (400, 500, 0),
                (450, 550, None), (500, 600, 0), (560, 700, None), (630, 800, None), (710, 900, None),
                (800, 1000, None), (900, 1100, None), (1000, 1200, None)],
         poles=poles_by([(355, [(2, False), (4, False), (2, True), (4, True)]),
                         (630, [(4, True), (6, True), (8, True)]),
                         (1000, [(6, True), (8, True)])]),
         points=(8, 12), price=(10500, 2100), length=1.0, no_casing_noise=True),
    # Rectangular duct fans with EC motors (the power columns are the electric input).
    dict(series="ЯРМА", shape="duct_ec", davlen=True, conn="rect", krysh=False, podpor=False,
         sizes=[(315, 500, 250), (355, 500, 300), (400, 600, 300), (450, 600, 350), (500, 700, 400),
                (560, 800, 500), (630, 900, 500), (710, 1000, 500), (800, 1000, 500)],
         poles=poles_by([(400, [(2, True), (4, True), (6, True), (8, True)]),
                         (800, [(4, True), (6, True), (8, True)])]),
         points=(10, 16), price=(19500, 2600), length=1.7),
    # Low-noise roof fans.
    dict(series="ПЛОН", shape="roof_quiet", davlen=True, conn="square", krysh=True, podpor=False,
         sizes=[(315, 400, None), (355, 450, None), (400, 500, None), (450, 550, None), (500, 600, None),
                (560, 700, None), (630, 800, None), (710, 900, None), (800, 1000, None),
                (900, 1100, None), (1000, 1200, None)],
         poles=poles_by([(355, [(4, False), (4, True), (6, True)]), (630, [(4, True), (6, True)]),
                         (1000, [(6, True), (8, True)])]),
         points=(8, 12), price=(17200, 2400), length=1.0, quiet=8.0, no_casing_noise=True),
    # Radial pressurization fans.
    dict(series="ВРП", shape="radial_wide", davlen=True, conn="round", krysh=False, podpor=True,
         sizes=round_sizes([400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250],
                           lambda d: next_round_duct(0.8 * d)),
         poles=poles_by([(560, [(2, True), (4, True)]), (900, [(4, True), (6, True)]),
                         (1250, [(6, True), (8, True)])]),
         points=(10, 15), price=(28500, 2800), length=1.4),
    # In-line axial pressurization fans.
    dict(series="ВОП", shape="axial", davlen=True, conn="round", krysh=False, podpor=True,
         sizes=round_sizes([400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250],
                           lambda d: next_round_duct(d + 5)),
         poles=poles_by([(630, [(2, True), (4, True)]), (1000, [(4, True), (6, True)]),
                         (1250, [(6, True), (8, True)])]),
         points=(8, 12), price=(22500, 2200), length=0.9),
    # Wall-mounted axial pressurization fans (static pressure).
    dict(series="ОСП", shape="axial", davlen=False, conn="round", krysh=False, podpor=True,
         sizes=round_sizes([315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250],
                           lambda d: next_round_duct(d + 5)),
         poles=poles_by([(630, [(2, True), (4, True), (6, True)]), (1000, [(4, True), (6, True), (8, True)]),
                         (1250, [(6, True), (8, True)])]),
         points=(8, 12), price=(16500, 2000), length=0.6),
    # Wall-mounted radial pressurization fans (static pressure).
    dict(series="ПРП", shape="roof", davlen=False, conn="square", krysh=False, podpor=True,
         sizes=[(250, 300, None), (280, 350, None), (315, 400, None), (355, 450, None), (400, 500, None),
                (450, 550, None), (500, 600, None), (560, 700, None), (630, 800, None), (710, 900, None),
                (800, 1000, None)],
         poles=poles_by([(355, [(2, False), (2, True), (4, False), (4, True)]),
                         (560, [(2, True), (4, True), (6, True)]),
                         (800, [(4, True), (6, True), (8, True)])]),
         points=(8, 12), price=(14200, 2100), length=0.8),
    # Roof pressurization fans.
    dict(series="КРОП", shape="roof", davlen=True, conn="square", krysh=True, podpor=True,
         sizes=[(400, 500, None), (450, 550, None), (500, 600, None), (560, 700, None), (630, 800, None),
                (710, 900, None), (800, 1000, None), (900, 1100, None), (1000, 1200, None)],
         poles=poles_by([(500, [(2, True), (4, True), (6, True)]), (1000, [(4, True), (6, True), (8, True)])]),
         points=(8, 12), price=(20200, 2400), length=1.0, no_casing_noise=True),
]

# Smoke-exhaust series. Displayed names read "<series> 5,6ДУ-4": the selection appends "ДУ-" and
# the pole count itself, so the series names carry no "ДУ".
SMOKE_SERIES = [
    # Radial scroll smoke fans (full pressure).
    dict(series="ЛРД", shape="radial", davlen=True, conn="round",
         sizes=round_sizes([250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250],
                           lambda d: next_round_duct(0.8 * d)),
         poles=poles_by([(400, [(2, True), (4, True)]), (630, [(2, True), (4, True), (6, True)]),
                         (900, [(4, True), (6, True), (8, True)]),
                         (1250, [(6, True), (8, True), (12, True)])]),
         points=(11, 18), price=(39000, 3500), length=1.35, classes=lambda d: (True, True, d >= 500)),
    # In-line axial smoke fans (full pressure).
    dict(series="ВОД", shape="axial", davlen=True, conn="round",
         sizes=round_sizes([400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250, 1400],
                           lambda d: next_round_duct(d + 5)),
         poles=poles_by([(560, [(2, True), (4, True)]), (800, [(2, True), (4, True), (6, True)]),
                         (1120, [(4, True), (6, True), (8, True)]),
                         (1400, [(6, True), (8, True), (12, True), (16, True)])]),
         points=(8, 12), price=(34500, 3000), length=1.0, classes=lambda d: (True, True, True)),
    # Radial roof smoke fans (static pressure).
    dict(series="КРОД", shape="roof", davlen=False, conn="square",
         sizes=[(315, 400, None), (355, 450, None), (400, 500, None), (450, 550, None), (500, 600, None),
                (560, 700, None), (630, 800, None), (710, 900, None), (800, 1000, None), (900, 1100, None),
                (1000, 1200, None), (1120, 1300, None), (1250, 1400, None)],
         poles=poles_by([(500, [(2, True), (4, True), (6, True)]), (800, [(4, True), (6, True), (8, True)]),
                         (1250, [(6, True), (8, True), (12, True), (16, True)])]),
         points=(8, 12), price=(36000, 3200), length=1.0, classes=lambda d: (True, True, False)),
    # Wall-mounted axial smoke fans (static pressure), named by hand.
    dict(series="ОСД", shape="axial", davlen=False, conn="round",
         sizes=round_sizes([400, 450, 500, 560, 630, 710, 800, 900, 1000, 1120, 1250],
                           lambda d: next_round_duct(d + 5)),
         poles=poles_by([(630, [(2, True), (4, True), (6, True)]), (1000, [(4, True), (6, True), (8, True)]),
                         (1250, [(6, True), (8, True), (12, True)])]),
         points=(8, 11), price=(27000, 2500), length=0.6, manual=True,
         classes=lambda d: (d < 900, True, False)),
]

GENERAL_HEAD = ["Name", "AutoName", "ManualName", "D", "N", "A", "B", "Krugl", "Krysh", "Podpor",
                "Money", "Lpa_Input", "Lpa_Output", "Lpa_Arround", "Ny", "Massa", "Polus", "Fazkol",
                "Davlen", "Dlina", "LogMarks", "MarksPosition"] + [str(i) for i in range(1, 81)]
SMOKE_HEAD = ["Name", "AutoName", "ManualName", "D", "N", "A", "B", "Money300", "Money400",
              "Money600", "Stoikost300", "Stoikost400", "Stoikost600", "Lpa_Input", "Lpa_Output",
              "Lpa_Arround", "Ny", "Massa", "Polus", "Fazkol", "Davlen", "Dlina", "LogMarks",
              "MarksPosition"] + [str(i) for i in range(1, 81)]


def build_rows(series_list, smoke, rng):
    rows = []
    for s in series_list:
        lo, hi = s["points"]
        for d, a, b in s["sizes"]:
            for poles, three_phase in s["poles"](d):
                rpm_table = RPM if three_phase else RPM_SINGLE_PHASE
                rpm = int(round(rpm_table[poles] * (1 + rng.uniform(-0.01, 0.005)), -1))
                npts = rng.randint(lo, hi)
                qs, ps, ns, es = make_curve(s["shape"], d, rpm, npts, rng)
                best = max(range(npts), key=lambda i: es[i])
                motor = motor_for(max(ns))
                quiet = s.get("quiet", 0.0)
                lin, lout, larr = sound_levels(qs[best], ps[best], rng, quiet)
                if s.get("no_casing_noise"):
                    larr = None
                base, per = s["price"]
                price = base + per * (d / 100.0) ** 2.1 + 2600.0 * motor ** 0.85
                price *= 1 + rng.uniform(-0.03, 0.03)
                price = round(price, -1)
                mass = round(4.0 + 0.9 * (d / 100.0) ** 2.4 + 7.5 * motor ** 0.8 + rng.uniform(0, 2), 1)
                length = float(round(s["length"] * max(d, a or 0, b or 0) + 120, -1))
                auto = not s.get("manual", False)
                size_part = comma_number(d)
                manual = ""
                if not auto:
                    if smoke:
                        manual = "%d-%d" % (d // 10, poles)
                        size_part = comma_number(d)
                    else:
                        manual = "%d-%d" % (a // 10, poles) + ("" if three_phase else "/1")
                        size_part = str(a)
                name = s["series"] + " " + size_part
                row = dict(Name=name, AutoName=auto, ManualName=manual, D=d, N=rpm, A=a, B=b,
                           Lpa_Input=lin, Lpa_Output=lout, Lpa_Arround=larr, Ny=motor_text(motor),
                           Massa=mass, Polus=poles, Fazkol=three_phase, Davlen=s["davlen"], Dlina=length,
                           LogMarks=False, MarksPosition=None)
                if smoke:
                    c300, c400, c600 = s["classes"](d)
                    row.update(Money300=price if c300 else None,
                               Money400=round(price * 1.12, -1) if c400 else None,
                               Money600=round(price * 1.3, -1) if c600 else None,
                               Stoikost300=c300, Stoikost400=c400, Stoikost600=c600)
                else:
                    row.update(Krugl=s["conn"] == "round", Krysh=s["krysh"], Podpor=s["podpor"], Money=price)
                for i in range(20):
                    row[str(i + 1)] = qs[i] if i < npts else None
                    row[str(i + 21)] = ps[i] if i < npts else None
                    row[str(i + 41)] = ns[i] if i < npts else None
                    row[str(i + 61)] = es[i] if i < npts else None
                rows.append(row)
    return rows


def write_csv(path, head, rows):
    with open(path, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(head)
        for r in rows:
            out = []
            for col in head:
                v = r.get(col)
                out.append(v if isinstance(v, str) else num_text(v))
            w.writerow(out)


# ---------------------------------------------------------------------------------------------
# Checks
# ---------------------------------------------------------------------------------------------

def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def is_true(text):
    return text.strip() not in ("", "0")


def curve_of(row):
    q, p, n, x4 = [], [], [], []
    for i in range(1, 21):
        cell = row.get(str(i), "").strip()
        if not cell:
            break
        q.append(float(cell))
        p.append(float(row[str(i + 20)] or 0))
        n.append(float(row[str(i + 40)] or 0))
        x4.append(float(row[str(i + 60)] or 0))
    return q, p, n, x4


def lagrange(xs, ys, x):
    value = 0.0
    for i in range(4):
        term = ys[i]
        for m in range(4):
            if m != i:
                term *= (x - xs[m]) / (xs[i] - xs[m])
        value += term
    return value


def curve_value(q, y, x, upper_end=False):
    """The selection's interpolation: segments j = 2..n (1-based), the last match wins."""
    n = len(q)
    if n < 4:
        return None
    result = None
    for j in range(2, n + 1):
        a, b = q[j - 2], q[j - 1]  # Q[j-1], Q[j]
        if not upper_end:
            inside = a <= x < b
        elif j == 2:
            inside = a <= x < b
        elif j == 3:
            inside = a <= x <= b
        else:
            inside = a < x <= b
        if inside:
            first = j - 3 if j >= 4 else 1
            idx = range(first - 1, first + 3)
            result = lagrange([q[i] for i in idx], [y[i] for i in idx], x)
    return result


def accepted(q, p, qd, pd, band_percent):
    qmin = (1 - band_percent / 100.0) * qd
    qmax = (1 + band_percent / 100.0) * qd
    k = pd / qd / qd
    pmax = k * qmax * qmax
    if len(q) < 4:
        return False
    last_below = k * q[-1] ** 2 > p[-1]
    if q[-1] < qmax:
        end_ok = p[-1] < pmax
    else:
        v = curve_value(q, p, qmax, upper_end=True)
        end_ok = v is not None and v < pmax
    if not (last_below and end_ok):
        return False
    for s in range(31):
        qs = qmin + (qmax - qmin) * s / 30.0
        pc = curve_value(q, p, qs)
        if pc is not None and pc < pmax and pc > k * qs * qs:
            return True
    return False


def series_of(name):
    return name.split(" ", 1)[0]


def displayed_name(row, smoke):
    series = series_of(row["Name"])
    if not is_true(row["AutoName"]):
        return series + " " + row["ManualName"]
    d = comma_number(int(row["D"]))
    if smoke:
        return series + " " + d + "ДУ-" + row["Polus"]
    return series + " " + d + "-" + row["Polus"] + "-" + ("3" if is_true(row["Fazkol"]) else "1")


def check_rows(rows, smoke, min_rows, problems):
    kind = "smoke" if smoke else "general"
    if len(rows) < min_rows:
        problems.append("%s: only %d rows" % (kind, len(rows)))
    seen = set()
    for r in rows:
        label = r["Name"]
        name = displayed_name(r, smoke)
        if name in seen:
            problems.append("%s: displayed name %s twice" % (kind, name))
        seen.add(name)
        if len(r["Name"]) > 25 or len(r["ManualName"]) > 15 or len(r["Ny"]) > 10:
            problems.append("%s: %s exceeds a text length" % (kind, label))
        q, p, n, x4 = curve_of(r)
        if not 8 <= len(q) <= 20:
            problems.append("%s: %s has %d points" % (kind, label, len(q)))
            continue
        if any(b <= a for a, b in zip(q, q[1:])):
            problems.append("%s: %s flows not ascending" % (kind, label))
        half = len(q) // 2
        if any(b >= a for a, b in zip(p[half - 1:], p[half:])):
            problems.append("%s: %s pressure not falling over the last half" % (kind, label))
        for qi, pi, ni in zip(q, p, n):
            eta = pi * qi / 3600.0 / 1000.0 / ni
            if not 0.40 <= eta <= 0.80:
                problems.append("%s: %s efficiency %.3f" % (kind, label, eta))
                break


def selection_count(rows, series_pred, qd, pd, band, scale=1.0):
    names = []
    for r in rows:
        if not series_pred(r):
            continue
        q, p, _, _ = curve_of(r)
        if accepted(q, [x * scale for x in p], qd, pd, band):
            names.append(r)
    return names


def general_mode1(r):
    return r["Name"].startswith(("ЛР-40-15", "ТН", "ГОМС"))


def run_checks():
    general = read_csv(GENERAL_CSV)
    smoke = read_csv(SMOKE_CSV)
    problems = []
    check_rows(general, False, 400, problems)
    check_rows(smoke, True, 150, problems)

    # The first row of each series (in name order) decides its tab.
    def tab_davlen(rows):
        first = {}
        for r in sorted(rows, key=lambda r: r["Name"]):
            first.setdefault(series_of(r["Name"]), is_true(r["Davlen"]))
        return first

    gd = tab_davlen(general)
    sd = tab_davlen(smoke)
    stories = [
        ("general, radial tab [Pv]", general, lambda r: general_mode1(r) and gd[series_of(r["Name"])], 1.0, True),
        ("general, duct and roof tab [Psv]", general,
         lambda r: general_mode1(r) and not gd[series_of(r["Name"])], 1.0, True),
        ("pressurization, first tab [Pv]", general,
         lambda r: not r["Name"].startswith(("ТН", "ГОМС")) and gd[series_of(r["Name"])], 1.0, False),
        ("pressurization, second tab [Psv]", general,
         lambda r: not r["Name"].startswith(("ТН", "ГОМС")) and not gd[series_of(r["Name"])], 1.0, False),
        ("smoke 400 C, first tab [Psv]", smoke, lambda r: not sd[series_of(r["Name"])], 293.0 / 673.0, True),
        ("smoke 400 C, second tab [Pv]", smoke, lambda r: sd[series_of(r["Name"])], 293.0 / 673.0, True),
    ]
    print("Rows: general %d, smoke %d" % (len(general), len(smoke)))
    print("Duty 5000 m3/h, 500 Pa, band 15 %, every series of the tab ticked:")
    for label, rows, pred, scale, required in stories:
        found = selection_count(rows, pred, 5000.0, 500.0, 15, scale)
        names = ", ".join(displayed_name(r, rows is smoke) for r in found)
        print("  %-36s %2d: %s" % (label, len(found), names))
        if required and not 3 <= len(found) <= 25:
            problems.append("%s: %d fans accepted (3..25 wanted)" % (label, len(found)))
        if not required and len(found) >= 30:
            problems.append("%s: %d fans accepted (under 30 wanted)" % (label, len(found)))
    for p in problems:
        print("PROBLEM:", p)
    return not problems


def main():
    if "--check" not in sys.argv[1:]:
        rng = random.Random(SEED)
        general = build_rows(GENERAL_SERIES, False, rng)
        smoke = build_rows(SMOKE_SERIES, True, rng)
        os.makedirs(OUT_DIR, exist_ok=True)
        write_csv(GENERAL_CSV, GENERAL_HEAD, general)
        write_csv(SMOKE_CSV, SMOKE_HEAD, smoke)
    return 0 if run_checks() else 1


if __name__ == "__main__":
    sys.exit(main())
