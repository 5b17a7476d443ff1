# A small module whose bytes the tests know by heart.
STRING 1 "Hi"
RCDATA name "ab.bin"
LANGUAGE 0x407
STRING 1 "Ja"
