#!/usr/bin/env python3
"""Writes the sample product tables of the modular supply units into data/catalogue/.

    python3 tools/modular/generate_modular_tables.py [output-folder]

The tables are small and regular, so they are generated from a few engineering rules rather than
typed by hand: every element is made for one rectangular duct class, its air resistance is fitted
as B * G^n through a design point at 3 m/s face velocity, heat-exchanger transfer as
0.001 * A * G^M * W^H through the design point of the coil, and prices grow with the duct area.

The catalogue build types the columns of these tables from their content, so the component
tables' fractional resistance factors B stay real numbers.
"""
import csv
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "catalogue")

# Duct classes: NUM, width, height (mm). Classes 2..10 are the standard classes of the coolers;
# 1, 11 and 12 are further sizes for units without heat exchangers.
DUCTS = [
    (1, 300, 150), (2, 400, 200), (3, 500, 250), (4, 500, 300), (5, 600, 300), (6, 600, 350),
    (7, 700, 400), (8, 800, 500), (9, 900, 500), (10, 1000, 500), (11, 400, 250), (12, 600, 500),
]
HEATER_CLASSES = [2, 3, 4, 5, 6, 7, 8, 10]
COOLER_CLASSES = [2, 3, 4, 5, 6, 7, 8, 9, 10]


def area(num):
    for n, a, b in DUCTS:
        if n == num:
            return a * b * 1e-6
    raise KeyError(num)


def size_cm(num):
    for n, a, b in DUCTS:
        if n == num:
            return "%d-%d" % (a // 10, b // 10)
    raise KeyError(num)


def price(base, per_m2, num):
    return int(round((base + per_m2 * area(num)) / 10.0) * 10)


def design_flow(num):
    return 3.0 * 3600.0 * area(num)  # m3/h at 3 m/s


def fit_thousands(resistance, flow, default_n=1.8):
    """Integer B and real n with B * (flow/1000)^n = resistance near the design flow."""
    x = flow / 1000.0
    b = max(1, int(round(resistance / x ** default_n)))
    if abs(math.log(x)) > 0.5:
        n = math.log(resistance / b) / math.log(x)
    else:
        n = default_n
    return b, round(n, 3)


def g6(x):
    return "%.6g" % x


def write(name, header, rows):
    path = os.path.join(OUT, name + ".csv")
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def ducts():
    write("PryamotKanal", ["NUM", "A", "B", "Sechenie"],
          [[n, a, b, "%d*%d" % (a, b)] for n, a, b in DUCTS])


def water_heaters():
    # rows of tubes: (type, k per m2 of face at 3 m/s in kW/K, M, H, air Pa, water kPa, length, price)
    kinds = [
        ("ВНВ-2", 1.6, 0.32, 0.08, 35.0, 6.0, 200, (8000, 52000)),
        ("ВНВ-3", 2.0, 0.30, 0.08, 50.0, 9.0, 250, (10000, 70000)),
        ("ВНВ-4", 2.4, 0.28, 0.08, 65.0, 12.0, 300, (12000, 90000)),
    ]
    rows = []
    num = 1
    for tip, k_m2, m, h, air, water, length, (base, per_m2) in kinds:
        for cls in HEATER_CLASSES:
            g = design_flow(cls)
            q = 47.0 * g / 2956.0           # -26 -> +21 degC
            w = 870.0 * q / 40.0            # 80/40 water, kg/h
            k = k_m2 * area(cls)
            a = int(round(k / (0.001 * g ** m * w ** h)))
            b, n = fit_thousands(air, g)
            kk = 1.85
            c = water / (w / 100.0) ** kk
            model = "%s-%s" % (tip, size_cm(cls))
            rows.append([num, tip, model, cls, a, m, h, b, n, kk, g6(c), length, price(base, per_m2, cls)])
            num += 1
    write("Teploob", ["NUM", "Tip", "Model", "KanalIndex", "A", "M", "H", "B", "n", "K", "C", "Dlina",
                      "Stoimost"], rows)


def electric_heaters():
    steps = {
        "ЭКН": {2: [7.5, 15], 3: [15, 22.5], 4: [22.5, 30], 5: [30, 37.5], 6: [37.5, 45], 7: [45, 60],
                8: [60, 90], 10: [90, 120]},
        "ЭКН-М": {2: [10], 3: [20], 4: [25], 5: [35], 6: [40], 7: [50], 8: [75], 10: [100]},
    }
    rows = []
    num = 1
    for tip, classes in steps.items():
        for cls, powers in classes.items():
            b, n = fit_thousands(22.0 if tip == "ЭКН" else 18.0, design_flow(cls))
            for p in powers:
                ptext = ("%g" % p).replace(".", ",")
                model = "%s %s/%s" % (tip, size_cm(cls), ptext)
                cost = int(round((6000 + 900 * p + 20000 * area(cls)) / 10.0) * 10)
                rows.append([num, tip, model, cls, p, b, n, 350 if tip == "ЭКН" else 300, cost])
                num += 1
    write("TeplElektr", ["NUM", "Tip", "Model", "KanalIndex", "Moshnost", "B", "n", "Dlina", "Stoimost"], rows)


def coolers():
    rows = []
    for tip, length, (base, per_m2) in [("ЛАНВ", 450, (14000, 60000)), ("ЛАНФ", 400, (12000, 55000))]:
        for cls in COOLER_CLASSES:
            rows.append([tip, cls, length, price(base, per_m2, cls)])
    write("LANV_LANF", ["Tip", "KanalIndex", "Dlina", "Stoimost"], rows)


def condensing_units():
    # name, cooling kW, consumed kW, sound LdBA, mass kg, dimensions, price
    units = [
        ("QLA010C", 3.7, 1.3, 62, 48, "800x290x580", 46000),
        ("QLA020B", 5.9, 2.0, 64, 58, "800x290x580", 58000),
        ("QLA025B", 7.5, 2.6, 65, 66, "900x330x680", 69000),
        ("QLA030B", 9.1, 3.1, 66, 72, "900x330x680", 78000),
        ("QLA040C", 12.3, 4.2, 68, 95, "950x340x1250", 97000),
        ("QLA050C", 14.9, 5.1, 69, 104, "950x340x1250", 112000),
        ("QLA061C", 18.1, 6.2, 70, 118, "950x340x1250", 131000),
        ("QMA075D", 24.5, 8.4, 72, 176, "1100x550x1250", 168000),
        ("QMA100B", 32.0, 11.0, 74, 214, "1100x550x1250", 205000),
        ("QMA125B", 40.0, 13.8, 75, 262, "1350x640x1450", 248000),
        ("QMA150C", 47.0, 16.3, 76, 298, "1350x640x1450", 286000),
    ]
    write("KKB", ["NAME", "Price", "A_B_H", "Moschnost", "Moschnost_oxl", "LdBA", "MASSA"],
          [[n, p, abh, mo, q, ld, m] for n, q, mo, ld, m, abh, p in units])


def components():
    # table: [(Tip, model prefix or fixed model, length, resistance at 3 m/s Pa or None, n, price)]
    kinds = {
        "Klapana": [("Воздушный", "КВ", 200, 10.0, 2.0, (3500, 20000)),
                    ("Обратный", "КО", 250, 25.0, 2.0, (3000, 15000)),
                    ("Смесительный", "КС", 500, 15.0, 2.0, (6000, 30000))],
        "Filter_s": [("Панельный", "ФП %s G4", 250, 60.0, 1.6, (4000, 20000)),
                     ("Карманный", "ФК %s G4", 600, 90.0, 1.6, (5500, 25000)),
                     ("Карманный", "ФК %s F7", 600, 150.0, 1.6, (7000, 35000))],
        "Glush": [("Пластинчатый", "=ГП-500", 500, 20.0, 1.9, (5000, 30000)),
                  ("Пластинчатый", "=ГП-1000", 1000, 35.0, 1.9, (8000, 50000))],
        "Reshetki": [("Наружная", "РН", 150, 20.0, 2.0, (2500, 12000)),
                     ("Утепленная", "РНУ", 200, 25.0, 2.0, (4500, 20000))],
        "Vstavki": [("Гибкая", "ВГ", 150, None, None, (1500, 6000))],
    }
    for table, items in kinds.items():
        rows = []
        for cls, _, _ in DUCTS:
            for tip, model, length, resistance, n, (base, per_m2) in items:
                if model.startswith("="):
                    name = model[1:]
                elif "%s" in model:
                    name = model % size_cm(cls)
                else:
                    name = "%s %s" % (model, size_cm(cls))
                if resistance is None:
                    b, nn = "", ""
                else:
                    b, nn = g6(resistance / design_flow(cls) ** n), n
                rows.append([cls, tip, name, length, b, nn, price(base, per_m2, cls)])
        write(table, ["KanalIndex", "Tip", "Model", "Dlina", "B", "n", "Stoimost"], rows)


if __name__ == "__main__":
    ducts()
    water_heaters()
    electric_heaters()
    coolers()
    condensing_units()
    components()
