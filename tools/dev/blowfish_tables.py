# Writes src/reader/blowfish_tables.cpp: pi in hexadecimal by Machin's formula
# with Python integers.  Usage: python3 tools/dev/blowfish_tables.py > src/reader/blowfish_tables.cpp
def arctan_inv(x, one):
    total = term = one // x
    x2 = x*x; n = 1; sign = -1
    while term:
        term //= x2
        n += 2
        total += sign * (term // n)
        sign = -sign
    return total
N = 1042*8 + 16  # hex digits
bits = 4*N + 64
one = 1 << bits
pi = 16*arctan_inv(5, one) - 4*arctan_inv(239, one)
frac = pi - 3*one
h = frac >> 64  # 4N bits
s = format(h, 'x').rjust(N, '0')
words = [s[i*8:(i+1)*8] for i in range(1042)]

def rows(ws):
    return ['    ' + ' '.join('0x%su,' % x.upper() for x in ws[i:i + 6]) for i in range(0, len(ws), 6)]

out = ["// Blowfish initial tables: the hexadecimal digits of pi's fractional part,",
       "// 8 digits a word, the P-array first, then the four S-boxes.",
       "// Written by tools/dev/blowfish_tables.py.",
       '#include "reader/blowfish.h"', '', 'namespace kw {', '',
       'const std::uint32_t Blowfish_P0[18] = {']
out += rows(words[:18])
out += ['};', '', 'const std::uint32_t Blowfish_S0[4][256] = {']
for b in range(4):
    out.append('    {')
    out += ['    ' + r for r in rows(words[18 + 256 * b:18 + 256 * (b + 1)])]
    out.append('    },')
out += ['};', '', '}  // namespace kw', '']
print('\n'.join(out), end='')
