"""Counts the cells of the two tables by kind and area the way the design counts them: against the Unicode
mappings of code pages 936 and 950, the Big5 extension rows 0xC6A1-0xC8FE read in the ETEN layout.
qe_charset_test.cpp counts the same way."""
from glibc_iconv import decoder, encoder

d936 = decoder('CP936'); dGB = decoder('EUC-CN'); e936 = encoder('CP936')
d950 = decoder('CP950'); e950 = encoder('CP950'); eHK = encoder('BIG5-HKSCS')

BLANK = 0x2020
WHITE_SQUARE = 0xA1BC

REFERENCE = {
    'gb hanzi same': 4270, 'gb hanzi traditional': 2221, 'gb hanzi held': 132, 'gb hanzi white': 121,
    'gb hanzi hkscs': 18, 'gb hanzi blank': 1,
    'gb A1 same': 60, 'gb A1 other': 14, 'gb A1 blank': 20, 'gb A2 same': 10, 'gb A2 blank': 62,
    'gb A3 same': 84, 'gb A3 other': 5, 'gb A3 blank': 5, 'gb A4 other': 83, 'gb A5 other': 86,
    'gb A6 same': 46, 'gb A6 blank': 2, 'gb A7 blank': 66, 'gb A8 same': 37, 'gb A8 blank': 26,
    'gb A9 same': 10, 'gb A9 other': 31, 'gb A9 blank': 35,
    'big5 sym gb2312 same': 248, 'big5 sym gbk same': 117, 'big5 sym gb2312 other': 42, 'big5 sym blank': 1,
    'big5 freq gb2312 same': 3318, 'big5 freq gb2312 other': 1973, 'big5 freq gbk same': 110,
    'big5 ext filled': 2,
    'big5 less gb2312 same': 1053, 'big5 less gb2312 other': 698, 'big5 less gbk same': 5899,
    'big5 less gbk other': 2,
    'big5 tail gbk same': 38, 'big5 tail gb2312 other': 2, 'big5 tail gb2312 same': 1,
}


def pair(code):
    return bytes([code >> 8, code & 0xFF])


def is_pua(ch):
    return ch is not None and 0xE000 <= ord(ch) <= 0xF8FF


def big5_own(ch):
    """The Big5 code of a character: code page 950, else the ETEN extension rows."""
    if ch is None:
        return -1
    c = e950(ch)
    if c:
        return c
    h = eHK(ch)
    return h if h and 0xC6A1 <= h <= 0xC8FE else -1


def is_standard_big5(code):
    """Whether a code is a character of code page 950 or of the ETEN extension rows."""
    if 0xC6A1 <= code <= 0xC8FE:
        return True
    ch = d950(pair(code))
    return ch is not None and not is_pua(ch)


def in_gb2312(code):
    lead, tr = code >> 8, code & 0xFF
    return 0xA1 <= lead <= 0xF7 and 0xA1 <= tr <= 0xFE and dGB(pair(code)) is not None


def count(gb, big5, cells=None):
    """Returns {kind: count}; with cells a dict, also {kind: [code, ...]}."""
    n = {}

    def add(k, code):
        n[k] = n.get(k, 0) + 1
        if cells is not None:
            cells.setdefault(k, []).append(code)

    for lead in range(0xA1, 0xF8):
        for tr in range(0xA1, 0xFF):
            code = (lead << 8) | tr
            if lead == 0xD7 and tr >= 0xFA:
                continue
            cell = gb[(lead - 0xA1) * 94 + (tr - 0xA1)]
            ch = d936(pair(code))
            if lead >= 0xB0:
                own = big5_own(ch)
                if cell == own: k = 'same'
                elif cell == WHITE_SQUARE: k = 'white'
                elif cell == BLANK: k = 'blank'
                elif not is_standard_big5(cell): k = 'hkscs'
                elif own >= 0: k = 'held'
                else: k = 'traditional'
                add('gb hanzi ' + k, code)
            elif lead <= 0xA9 and in_gb2312(code):
                own = e950(ch) or -1  # the kana of rows 0xA4 and 0xA5 count as other symbols
                k = 'blank' if cell == BLANK else 'same' if cell == own else 'other'
                add('gb %02X %s' % (lead, k), code)
    for lead in range(0xA1, 0xFF):
        for tr in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            code = (lead << 8) | tr
            cell = big5[(lead - 0xA1) * 157 + (tr - 0x40 if tr <= 0x7E else 63 + tr - 0xA1)]
            if 0xC6A1 <= code <= 0xC8FE:
                if cell != BLANK: add('big5 ext filled', code)
                continue
            if code <= 0xA3BF: area = 'sym'
            elif 0xA440 <= code <= 0xC67E: area = 'freq'
            elif 0xC940 <= code <= 0xF9D5: area = 'less'
            elif 0xF9D6 <= code <= 0xF9FE: area = 'tail'
            else: continue
            ch = d950(pair(code))
            if ch is None or is_pua(ch):
                continue
            own = e936(ch) or -1
            if cell == BLANK: k = 'blank'
            elif cell == own: k = 'gb2312 same' if in_gb2312(cell) else 'gbk same'
            else: k = 'gb2312 other' if in_gb2312(cell) else 'gbk other'
            add('big5 %s %s' % (area, k), code)
    return n


def report(n):
    """Prints every kind beside its reference count; returns the number of kinds that differ."""
    bad = 0
    for k in sorted(set(n) | set(REFERENCE)):
        have, want = n.get(k, 0), REFERENCE.get(k, 0)
        mark = '' if have == want else '   <-- differs'
        bad += have != want
        print('%-28s %6d %6d%s' % (k, have, want, mark))
    return bad
