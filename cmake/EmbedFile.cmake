# Writes OUT, a C++ source defining `const unsigned char NAME[]` and
# `const unsigned long NAME_size` with the bytes of IN (run at build time).
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" n)
math(EXPR size "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}" "extern const unsigned char ${NAME}[] = {\n${bytes}\n};\nextern const unsigned long ${NAME}_size = ${size};\n")
