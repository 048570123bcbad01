#!/usr/bin/env python3
"""Writes the sample catalogue tables of the air curtains: data/catalogue/ORS_ORM.csv, TEL.csv and
MAGR.csv (one row per size or block model; prices in roubles including VAT).

The values follow the families' nominal flows: motor power and noise grow with the flow, heater
powers are the heat the curtain air takes up at the heating the calculation assumes, and the water
flows follow from that heat over the design water temperatures. Run from the repository root:

    python3 tools/curtains/make_curtain_catalogue.py
"""
import csv
import math
import os

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'catalogue')


def price(x):
    # Prices end in whole tens of roubles.
    return int(round(x / 10.0)) * 10


def write(name, header, rows):
    with open(os.path.join(OUT, name), 'w', newline='', encoding='utf-8') as f:
        w = csv.writer(f, lineterminator='\n')
        w.writerow(header)
        w.writerows(rows)


def orm():
    sizes = [('0.2', 3500, '250x1000', 0.55), ('1.1', 4000, '250x1250', 0.75), ('1.2', 5000, '300x1250', 1.1),
             ('2.1', 6000, '300x1500', 1.1), ('2.2', 8000, '350x1500', 1.5), ('3.1', 9200, '350x1750', 2.2),
             ('3.2', 11200, '400x1750', 2.2), ('4.1', 13000, '400x2000', 3.0), ('4.2', 16500, '450x2000', 4.0),
             ('5.1', 18800, '500x2250', 5.5), ('5.2', 24000, '550x2500', 7.5)]
    rows = []
    for name, flow, section, motor in sizes:
        base = 38000 + flow * 4.6 + motor * 5200
        noise = round(55 + 10 * math.log10(flow / 1000.0) * 1.2, 1)
        # Electric heaters: nominal at 30 K, reduced at 20 K, rounded up to whole kilowatts.
        e1 = math.ceil(flow * 30 / 3000.0)
        e2 = math.ceil(flow * 20 / 3000.0)
        rows.append(['ОРМ-' + name, section, flow, motor, noise, price(base),
                     round(3.5 + flow / 3000.0, 1), price(base * 1.32),
                     round(5.0 + flow / 2200.0, 1), price(base * 1.41),
                     e1, price(base + e1 * 1150), e2, price(base + e2 * 1150)])
    write('ORS_ORM.csv', ['Name', 'Sechenie', 'Rasxod', 'Moschnost_Dvig', 'ldBA', 'Price', 'Davlen_2X',
                          'Price_2X', 'Davlen_3X', 'Price_3X', 'Moschnost_Elektr_1', 'Price_Elektr_1',
                          'Moschnost_Elektr_2', 'Price_Elektr_2'], rows)


def tel():
    sizes = [('1', 2800, '450x1000', 0.37), ('2', 3600, '500x1000', 0.55), ('3', 5400, '550x1000', 0.75),
             ('4', 8300, '600x1250', 1.1), ('5', 12000, '700x1500', 2.2), ('6', 17000, '800x1750', 3.0)]
    rows = []
    for name, flow, section, motor in sizes:
        base = 29000 + flow * 3.9 + motor * 4800
        noise = round(52 + 10 * math.log10(flow / 1000.0) * 1.3, 1)
        rows.append(['ТЕЛ-' + name, section, flow, motor, noise, price(base),
                     round(3.0 + flow / 3200.0, 1), price(base * 1.3),
                     round(4.5 + flow / 2400.0, 1), price(base * 1.38)])
    write('TEL.csv', ['Name', 'Sechenie', 'Rasxod', 'Moschnost_Dvig', 'ldBA', 'Price', 'Davlen_2X', 'Price_2X',
                      'Davlen_3X', 'Price_3X'], rows)


def magr():
    # size: module length m, modules in A and B, slot widths (plain, heated) m, sound exponents A/B
    sizes = {'1': (0.35, 2, 3, 0.105, 0.075, 6.76, 7.02), '2': (0.45, 2, 3, 0.145, 0.105, 7.54, 8.06),
             '3': (0.5, 2, 3, 0.24, 0.18, 7.93, 8.19), '4': (0.54, 2, 3, 0.225, 0.18, 8.32, 8.58),
             '5': (0.7, 1, 2, 0.385, 0.25, 8.58, 9.23)}
    # flow per metre by heater; the water and electric versions exist only in the sizes they are built in
    flows = {'': {'1': 1828, '2': 2888, '3': 5000, '4': 7398, '5': 12600},
             'В': {'2': 3000, '3': 5000, '4': 6851, '5': 11143},
             'Э': {'1': 1828, '2': 3111, '3': 5400}}
    rows = []
    for letter in ['', 'В', 'Э']:
        for size, (module, ma, mb, slot, slot_h, ea, eb) in sizes.items():
            if size not in flows[letter]:
                continue
            per_metre = flows[letter][size]
            for block, modules, exponent in (('А', ma, ea), ('Б', mb, eb)):
                length = round(module * modules * 1000)
                flow = int(round(per_metre * length / 1000.0 / 10.0)) * 10
                width = round((slot_h if letter else slot) * 1000)
                motor = round(0.09 * modules * (1 + int(size) * 0.35), 2)
                mass = round(18 + length * 0.021 * (1 + int(size) * 0.2) + (9 if letter else 0), 1)
                base = 21000 + length * 14 + flow * 1.1 + (9500 if letter == 'В' else 0) + (7200 if letter == 'Э' else 0)
                heat = water = drop = ''
                if letter == 'В':
                    # 95/20: water 95 C in, air 20 C, water cooled by 25 K
                    q = flow * (95 - 20) * 0.13 / 3000.0
                    heat = round(q, 1)
                    water = int(round(q * 860 / 25.0))
                    drop = round(2.5 + flow / 1500.0, 1)
                elif letter == 'Э':
                    heat = math.ceil(flow * 10 / 3000.0 * 2) / 2.0
                rows.append(['МАГР' + size + block + letter, '%dx%d' % (width, length), length, flow, motor,
                             round(exponent * 10 - 14, 1), mass, price(base), heat, water, drop])
    write('MAGR.csv', ['Name', 'Sechenie', 'Dlina', 'Rasxod', 'Moschnost', 'LdBA', 'Massa', 'Price',
                       'Moschnost_nagrev', 'Rasxod_voda', 'Davlen_voda'], rows)


if __name__ == '__main__':
    orm()
    tel()
    magr()
