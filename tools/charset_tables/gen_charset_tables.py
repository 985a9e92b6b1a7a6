#!/usr/bin/env python3
"""Builds the built-in GB/Big5 conversion tables and the simplified/traditional pairs of the code-page
conversion, and writes them as C++ source (src/text/qe_charset_tables.cpp, src/foundation/qe_textnum_pairs.cpp).

Sources (all public, from Debian packages; see README.md):
  - glibc iconv: code pages CP936, EUC-CN (GB2312), CP950 and BIG5-HKSCS (the ETEN extension rows and the
    Hong Kong supplementary codes);
  - OpenCC character dictionaries STCharacters / TSCharacters (package libopencc-data, dumped to text with
    opencc_dict from package opencc);
  - the Unihan variant data (package unicode-data, Unihan_Variants.txt.bz2).

Usage: gen_charset_tables.py --opencc-st ST.txt --opencc-ts TS.txt --unihan Unihan_Variants.txt.bz2
           --out src/text/qe_charset_tables.cpp --out-pairs src/foundation/qe_textnum_pairs.cpp
The cells are counted by kind and area (cell_counts.py) and printed beside the counts of the design.
"""
import argparse, bz2, sys
from glibc_iconv import decoder, encoder
import cell_counts

BLANK = 0x2020
WHITE_SQUARE = 0xA1BC

d936 = decoder('CP936'); e936 = encoder('CP936'); eGB = encoder('EUC-CN')
dGB = decoder('EUC-CN')
d950 = decoder('CP950'); e950 = encoder('CP950'); eHK = encoder('BIG5-HKSCS')


def is_pua(ch):
    return ch is not None and 0xE000 <= ord(ch) <= 0xF8FF


def load_opencc(path):
    table = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or '\t' not in line:
                continue
            key, vals = line.split('\t', 1)
            if len(key) == 1:
                table[key] = [v for v in vals.split(' ') if len(v) == 1]
    return table


def load_unihan(path):
    var = {}
    opener = bz2.open if path.endswith('.bz2') else open
    with opener(path, 'rt', encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            cp, kind, vals = line.rstrip('\n').split('\t')
            ch = chr(int(cp[2:], 16))
            for v in vals.split(' '):
                var.setdefault((ch, kind), []).append(chr(int(v.split('<')[0][2:], 16)))
    return var


def in_gb2312(code):
    """Whether a GBK code lies on an assigned cell of GB2312 (rows 0xA1-0xF7, trails 0xA1-0xFE)."""
    lead, tr = code >> 8, code & 0xFF
    return 0xA1 <= lead <= 0xF7 and 0xA1 <= tr <= 0xFE and dGB(bytes([lead, tr])) is not None


def gb2312_code(ch):
    """The GB2312 code of a character (as the GBK/CP936 pair), or None."""
    code = e936(ch) if ch is not None else None
    return code if code and in_gb2312(code) else None


# Symbols that have no identical counterpart but an equivalent one (GB symbol, Big5 symbol).
SYMBOL_EQUIVALENTS = [
    ('·', '‧'), ('ˉ', '¯'), ('‖', '∥'), ('∶', '︰'), ('≤', '≦'), ('≥', '≧'), ('≈', '≒'),
    ('∧', '︿'), ('∨', '﹀'), ('∽', '∼'), ('″', '〞'), ('∷', '︰'),
    ('＂', '”'), ('＇', '’'), ('［', '〔'), ('］', '〕'), ('＾', '︿'), ('｀', '‵'),
    ('│', '︱'),
]
# Box drawing: the heavy lines take the double-line forms of the ETEN box row (0xF9F9..), the light ones
# stay, dashed and mixed forms have no counterpart.
BOX_NEAR = {'━': '═', '┃': '║', '┏': '╔', '┓': '╗', '┗': '╚', '┛': '╝', '┣': '╠', '┫': '╣', '┳': '╦',
            '┻': '╩', '╋': '╬', '┍': '╒', '┑': '╕', '┕': '╘', '┙': '╛', '┎': '╓', '┒': '╖', '┖': '╙',
            '┚': '╜', '┝': '╞', '┥': '╡', '┯': '╤', '┷': '╧', '┿': '╪', '┠': '╟', '┨': '╢', '┰': '╥',
            '┸': '╨', '╂': '╫'}
# GB cells that the design leaves without counterpart although Big5 has the symbol: the full-width space, the
# ellipsis, capital pi and sigma (Big5 reads them as the product and sum signs), the ditto mark, and the
# full-width double quote, yen sign, backslash, low line and macron of row 0xA3.
GB_BLANK_CELLS = {0xA1A1, 0xA1AD, 0xA6A0 + 16, 0xA6A0 + 18, 0xA1A8, 0xA3A2, 0xA3A4, 0xA3DC, 0xA3DF, 0xA3FE}
# GB symbols that take a Big5 symbol of another code point: the small forms of Big5 for the dollar sign and the
# tortoise-shell brackets, the light line for the dashed light line.
GB_SYMBOL_FORMS = {'＄': '﹩', '〔': '﹝', '〕': '﹞', '┄': '─'}
# Radical forms that Big5 holds only in the ETEN extension rows (0xC6BF..0xC6D7): their code there.
GB_ETEN_RADICALS = set('丿亠彡宀彐攴疒')
# Radical forms that stand for a character of their own, which Big5 holds: 丶 the old form of 主, 冖 of 冪,
# 卩 of 節.
GB_RADICAL_FORMS = {'丶': '主', '冖': '冪', '卩': '節'}
# Radical forms taken from the Hong Kong supplementary row 0x8B beside those found through their traditional
# forms: the speech and metal radicals.
GB_HKSCS_RADICALS = set('讠钅')
# The GB characters that take a Hong Kong supplementary code besides the radical forms.
GB_HKSCS_EXTRA = {'癯': '癯', '鲇': '鮎'}
# Big5 characters whose simplified form only GBK holds and that take it.
BIG5_GBK_SIMPLIFIED = {'瑒': '玚', '鏐': '镠'}
# The two cells of the Big5 extension rows that hold a character: the radical forms 丿 and 亠 of the ETEN layout,
# which GB2312 holds as characters.
BIG5_ETEN_CELLS = {0xC6C0: '丿', 0xC6C2: '亠'}
# Big5 symbols that take an equivalent GB2312 symbol: the dashes, the small and the half forms of the ASCII
# signs, the double line, and the Greek capitals pi and sigma and the full-width macron, which GB2312 writes as
# the product and sum signs and the modifier macron.
BIG5_SYMBOL_FORMS = {'–': '—', '‥': '…', '∣': '｜', '∕': '／', '﹨': '＼', '﹩': '＄', '﹪': '％', '﹫': '＠',
                     '﹢': '＋', '﹣': '－', '﹤': '＜', '﹥': '＞', '﹦': '＝', '═': '━', '╴': '─', 'Π': '∏',
                     'Σ': '∑', '￣': 'ˉ', '〃': '”', '〔': '［', '〕': '］'}
# Big5 characters that GB2312 holds too but that chiefly stand for the traditional form of another simplified
# character, and variant forms that the simplified standard folds into a character GB2312 holds (the variant
# characters that the simplification dropped). 吒 stays itself: simplified texts write 哪吒 and 叱吒 with it.
BIG5_STANDARD_FORMS = dict(zip(
    '於後乾夥徵摺醣薹捱菸甯彀鍚'
    '伕呎迆玨姪珮啣梱毬琍訢傚揹僇勦勣搾搆煆痲痳睪覜慇槃瘉跼遝撚撢瞇瞋蔆踫踡銲嬝燐篛糢谿繙鎗霤颺餽鯈譆儸櫺瓖矓鑤鑪鼇耑醱蘗浬',
    '于后干伙征折糖苔挨烟宁够锡'
    '夫尺迤珏侄佩衔捆球璃欣效背戮剿绩榨构煅麻淋睾眺殷盘愈局沓捻掸眯嗔菱碰蜷焊袅磷箬模溪翻枪溜扬馈鲦嘻罗棂镶胧刨炉鳌专发蘖里'))
# Less frequent Big5 characters that keep their own GBK code although the variant data pair them with a
# character GB2312 holds: pairs of different words or readings rather than one character in two forms; and
# the ETEN variants 墻 and 嫺, written as they are.
BIG5_KEEP_OWN = set('圢刓卍幵朳伭厎坋抌灴侚坰杸咷垔敁炰耏胑芔埇尃氥瓟窌笓紟茠虓蚡豻郤偊啍啎堈埳陭悐猇莕蛌觕郰陼喭喒堭斞棐欼渨渹跙'
                    '墻嫺')
# Fixed values of the five empty cells at the end of GB row 0xD7.
GB_D7_TAIL = [0x9657, 0x9658, 0x9659, 0x965A, 0x965B]


def big5_code_in_f9(ch):
    """The Big5 code of a box-drawing character, preferring the ETEN box row 0xF9DD..0xF9FE."""
    for tr in range(0xDD, 0xFF):
        if d950(bytes([0xF9, tr])) == ch:
            return 0xF900 | tr
    return e950(ch)


def build_gb_order(st, ts, var, counts):
    table = [BLANK] * 13001

    def V(ch, *kinds):
        out = []
        for k in kinds:
            out += var.get((ch, k), [])
        return out

    inv_ts = {}
    for trad, simps in ts.items():
        for s in simps:
            inv_ts.setdefault(s, []).append(trad)
    sym_eq = dict(SYMBOL_EQUIVALENTS)

    def count(area, kind):
        counts.setdefault(('GB', area, kind), 0)
        counts[('GB', area, kind)] += 1

    for lead in range(0xA1, 0xF8):
        for tr in range(0xA1, 0xFF):
            code = (lead << 8) | tr
            idx = (lead - 0xA1) * 94 + (tr - 0xA1)
            ch = d936(bytes([lead, tr]))
            if lead == 0xD7 and tr >= 0xFA:
                table[idx] = GB_D7_TAIL[tr - 0xFA]
                count('empty D7FA-D7FE', 'fixed')
                continue
            if lead >= 0xB0:
                area = 'hanzi B0-F7'
                if ch in GB_ETEN_RADICALS:
                    table[idx] = eHK(ch); count(area, 'same (ETEN rows)'); continue
                if ch in GB_RADICAL_FORMS:
                    table[idx] = e950(GB_RADICAL_FORMS[ch]); count(area, 'traditional form held by Big5'); continue
                if ch in GB_HKSCS_RADICALS:
                    table[idx] = eHK(ch); count(area, 'HKSCS'); continue
                if ch in GB_HKSCS_EXTRA:
                    table[idx] = eHK(GB_HKSCS_EXTRA[ch]); count(area, 'HKSCS'); continue
                if ch == '齄':
                    table[idx] = BLANK; count(area, 'blank'); continue
                trad = [t for t in st.get(ch, []) if t != ch]
                own = e950(ch)
                if own:
                    if trad and e950(trad[0]) and not st.get(ch, [ch])[0] == ch:
                        table[idx] = e950(trad[0]); count(area, 'traditional form held by Big5')
                    else:
                        table[idx] = own; count(area, 'same')
                    continue
                cands = trad + V(ch, 'kTraditionalVariant') + inv_ts.get(ch, [])
                more = []
                for c in cands:
                    more += V(c, 'kZVariant', 'kSemanticVariant', 'kSpecializedSemanticVariant')
                found = [c for c in cands + more if e950(c)]
                if found:
                    table[idx] = e950(found[0]); count(area, 'traditional form'); continue
                hk = [eHK(c) for c in [ch] + trad if eHK(c)]
                if hk and 0x8BC0 <= hk[0] <= 0x8BFE:
                    table[idx] = hk[0]; count(area, 'HKSCS'); continue
                own_var = [c for c in V(ch, 'kZVariant', 'kSemanticVariant') if e950(c)]
                if own_var:
                    table[idx] = e950(own_var[0]); count(area, 'traditional form'); continue
                table[idx] = WHITE_SQUARE; count(area, 'white square')
                continue
            # rows 0xA1..0xAF: symbols
            area = 'row %02X' % lead
            if ch is None or is_pua(ch) or not in_gb2312(code):
                continue  # not a GB2312 cell: stays blank, not counted
            if code in GB_BLANK_CELLS:
                table[idx] = BLANK; count(area, 'blank'); continue
            if ch in GB_SYMBOL_FORMS:
                table[idx] = e950(GB_SYMBOL_FORMS[ch]); count(area, 'equivalent'); continue
            if lead in (0xA4, 0xA5):
                h = eHK(ch)
                if h and 0xC6A1 <= h <= 0xC8FE:
                    table[idx] = h; count(area, 'ETEN kana')
                else:
                    count(area, 'blank')
                continue
            if lead == 0xA9:
                if ch in BOX_NEAR:
                    table[idx] = big5_code_in_f9(BOX_NEAR[ch]); count(area, 'near'); continue
                if ch in sym_eq:
                    table[idx] = e950(sym_eq[ch]); count(area, 'near'); continue
                if e950(ch):
                    table[idx] = e950(ch); count(area, 'same'); continue
                count(area, 'blank'); continue
            if ch in sym_eq and e950(sym_eq[ch]):
                table[idx] = e950(sym_eq[ch]); count(area, 'equivalent'); continue
            if e950(ch) and not (lead == 0xA2 and not ('Ⅰ' <= ch <= 'Ⅻ')):
                table[idx] = e950(ch); count(area, 'same'); continue
            count(area, 'blank')
    table[13000] = BLANK
    return table


def build_big5_order(ts, var, gb, counts):
    table = [BLANK] * 14758
    # The reverse of the GB table's traditional forms: a Big5 character that a GB2312 character turns into.
    from_gb = {}
    for lead in range(0xB0, 0xF8):
        for tr in range(0xA1, 0xFF):
            v = gb[(lead - 0xA1) * 94 + (tr - 0xA1)]
            ch = d936(bytes([lead, tr]))
            if ch is not None and not is_pua(ch) and e950(ch) != v and 0xA440 <= v <= 0xF9FE:
                from_gb.setdefault(v, (lead << 8) | tr)
    sym_back = {}
    for g, b in SYMBOL_EQUIVALENTS:
        sym_back.setdefault(b, g)

    def count(area, kind):
        counts.setdefault(('Big5', area, kind), 0)
        counts[('Big5', area, kind)] += 1

    for lead in range(0xA1, 0xFF):
        for tr in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            code = (lead << 8) | tr
            col = tr - 0x40 if tr <= 0x7E else 63 + tr - 0xA1
            idx = (lead - 0xA1) * 157 + col
            ch = d950(bytes([lead, tr]))
            if code in BIG5_ETEN_CELLS:
                table[idx] = gb2312_code(BIG5_ETEN_CELLS[code]); count('extension C6A1-C8FE', 'GB2312 same'); continue
            if ch is None or is_pua(ch):
                if 0xC6A1 <= code <= 0xC8FE:
                    count('extension C6A1-C8FE', 'blank')
                continue
            if code <= 0xA3BF:
                area = 'symbols A140-A3BF'
                if ch in BIG5_SYMBOL_FORMS:
                    table[idx] = gb2312_code(BIG5_SYMBOL_FORMS[ch]); count(area, 'GB2312 equivalent'); continue
                if gb2312_code(ch):
                    table[idx] = gb2312_code(ch); count(area, 'GB2312 same')
                elif ch in sym_back and gb2312_code(sym_back[ch]):
                    table[idx] = gb2312_code(sym_back[ch]); count(area, 'GB2312 equivalent')
                elif e936(ch):
                    table[idx] = e936(ch); count(area, 'GBK same')
                else:
                    count(area, 'blank')
                continue
            if 0xA440 <= code <= 0xC67E:
                area = 'frequent A440-C67E'
            elif 0xC940 <= code <= 0xF9D5:
                area = 'less frequent C940-F9D5'
            elif 0xF9D6 <= code <= 0xF9FE:
                area = 'F9D6-F9FE'
            else:
                count('other', 'blank')
                continue
            if ch in BIG5_STANDARD_FORMS:
                table[idx] = gb2312_code(BIG5_STANDARD_FORMS[ch]); count(area, 'GB2312 simplified'); continue
            # The character itself where GB2312 holds it, before any simplified form (彷, 阪, 藉 and 覆 stay).
            if gb2312_code(ch):
                table[idx] = gb2312_code(ch); count(area, 'GB2312 same'); continue
            simp = [s for s in ts.get(ch, []) if s != ch]
            if ch in BIG5_GBK_SIMPLIFIED and e936(BIG5_GBK_SIMPLIFIED[ch]):
                table[idx] = e936(BIG5_GBK_SIMPLIFIED[ch]); count(area, 'GBK simplified'); continue
            if ch not in KEEP_AS_IS and ch not in BIG5_KEEP_OWN:
                # The simplified form: OpenCC's, else Unihan's, else a variant of either that GB2312 holds.
                cands = simp + [c for c in var.get((ch, 'kSimplifiedVariant'), []) if c != ch]
                more = []
                for c in cands:
                    more += var.get((c, 'kZVariant'), []) + var.get((c, 'kSemanticVariant'), [])
                found = [c for c in cands + more if gb2312_code(c)]
                if found:
                    table[idx] = gb2312_code(found[0]); count(area, 'GB2312 simplified'); continue
                if code in from_gb:
                    table[idx] = from_gb[code]; count(area, 'GB2312 simplified'); continue
                # A variant form whose standard form GB2312 holds (妳 -> 你).
                own = [c for c in var.get((ch, 'kSemanticVariant'), []) + var.get((ch, 'kZVariant'), [])
                       if gb2312_code(c)]
                if own:
                    table[idx] = gb2312_code(own[0]); count(area, 'GB2312 simplified'); continue
            if e936(ch):
                table[idx] = e936(ch); count(area, 'GBK same'); continue
            count(area, 'blank')
    return table


# Big5 characters kept as themselves although OpenCC folds them into another character: units and
# variants that the edition shows as written (吋 the inch, 碁 the go-board variant).
KEEP_AS_IS = set('吋碁')




def pairs_table(src, conv_ok):
    """Simplified/traditional single-character pairs between GBK codes, sorted by source code."""
    out = {}
    for lead in range(0x81, 0xFF):
        for tr in range(0x40, 0xFF):
            if tr == 0x7F:
                continue
            ch = d936(bytes([lead, tr]))
            if ch is None or is_pua(ch):
                continue
            targets = [t for t in src.get(ch, []) if t != ch]
            if not targets or targets[0] == ch and len(targets) == 1:
                continue
            first = src.get(ch, [ch])[0]
            if first == ch:
                continue
            t = e936(first)
            if t:
                out[(lead << 8) | tr] = t
    return sorted(out.items())


def emit(out_path, pairs_path, gb, big5, s2t, t2s):
    lines = []
    w = lines.append
    w('// Generated by tools/charset_tables/gen_charset_tables.py - do not edit by hand.')
    w('// The built-in initial contents of the GB-to-Big5 and Big5-to-GB code tables.')
    w('#include "text/qe_charset_tables.h"')
    w('')

    def arr(name, values, n):
        w('const uint16_t %s[%d] = {' % (name, n))
        for i in range(0, len(values), 12):
            w('    ' + ', '.join('0x%04X' % v for v in values[i:i + 12]) + ',')
        w('};')
        w('')

    arr('kGbOrderInitial', gb, 13001)
    arr('kBig5OrderInitial', big5, 14758)
    with open(out_path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))
    lines.clear()
    w('// Generated by tools/charset_tables/gen_charset_tables.py - do not edit by hand.')
    w('// One-for-one simplified/traditional character pairs between GBK codes, sorted by the first code.')
    w('#include "foundation/qe_textnum_pairs.h"')
    w('')
    for name, pairs in (('kSimpToTradPairs', s2t), ('kTradToSimpPairs', t2s)):
        w('const GbkCharPair %s[%d] = {' % (name, len(pairs)))
        for i in range(0, len(pairs), 8):
            w('    ' + ' '.join('{0x%04X, 0x%04X},' % p for p in pairs[i:i + 8]))
        w('};')
        w('const size_t %sCount = %d;' % (name, len(pairs)))
        w('')
    with open(pairs_path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


def check_named_cells(gb, big5):
    def gbidx(c):
        return ((c >> 8) - 0xA1) * 94 + ((c & 0xFF) - 0xA1)

    def b5idx(c):
        tr = c & 0xFF
        return ((c >> 8) - 0xA1) * 157 + (tr - 0x40 if tr <= 0x7E else 63 + tr - 0xA1)

    want_gb = {0xB0A1: 0xB0DA, 0xB0AE: 0xB752, 0xBAF3: 0xABE1, 0xB2A2: 0xA8C3, 0xC3B8: 0xA1BC,
               0xD8E9: 0x8BC7, 0xF1B3: 0xFEC0, 0xF6D3: 0x916D, 0xF7FE: 0x2020, 0xD7FA: 0x9657,
               0xD7FE: 0x965B, 0xA1A1: 0x2020, 0xA1A2: 0xA142, 0xA1A3: 0xA143, 0xA1A4: 0xA145,
               0xA1DC: 0xA1D8, 0xA3AC: 0xA141, 0xA4A1: 0xC6E7, 0xA9A5: 0xF9F9, 0xA9A6: 0xA157}
    want_b5 = {0xA140: 0xA1A1, 0xA141: 0xA3AC, 0xA14E: 0xA970, 0xA145: 0xA1A4, 0xA4BA: 0xC4DA,
               0xB752: 0xB0AE, 0xA654: 0x85BC, 0xDEB4: 0xAB60, 0xF9D6: 0xB39E, 0xF9D7: 0xD0E2,
               0xC6A1: 0x2020, 0xA7CF: 0xE1DD, 0xA8C1: 0xDAE6, 0xC2C7: 0xBDE5, 0xC2D0: 0xB8B2}
    bad = 0
    for k, v in want_gb.items():
        if gb[gbidx(k)] != v:
            print('GB %04X: %04X, want %04X' % (k, gb[gbidx(k)], v)); bad += 1
    for k, v in want_b5.items():
        if big5[b5idx(k)] != v:
            print('Big5 %04X: %04X, want %04X' % (k, big5[b5idx(k)], v)); bad += 1
    return bad


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--opencc-st', required=True)
    ap.add_argument('--opencc-ts', required=True)
    ap.add_argument('--unihan', required=True)
    ap.add_argument('--out', required=True, help='the code tables (src/text/qe_charset_tables.cpp)')
    ap.add_argument('--out-pairs', required=True,
                    help='the character pairs (src/foundation/qe_textnum_pairs.cpp)')
    a = ap.parse_args()
    st = load_opencc(a.opencc_st)
    ts = load_opencc(a.opencc_ts)
    var = load_unihan(a.unihan)
    counts = {}
    gb = build_gb_order(st, ts, var, counts)
    big5 = build_big5_order(ts, var, gb, counts)
    for key in sorted(counts):
        print('%-5s %-26s %-32s %6d' % (key[0], key[1], key[2], counts[key]))
    print('\nCells by kind as the design counts them (this table, the design):')
    cell_counts.report(cell_counts.count(gb, big5))
    bad = check_named_cells(gb, big5)
    s2t = pairs_table(st, None)
    t2s = pairs_table(ts, None)
    print('\nsimplified->traditional pairs %d, traditional->simplified pairs %d' % (len(s2t), len(t2s)))
    emit(a.out, a.out_pairs, gb, big5, s2t, t2s)
    if bad:
        print('%d named cells differ' % bad)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
