# A resource module with strings in two languages and raw data.
STRING 100 "Module text"
STRING 101 ""
LANGUAGE 1031
STRING 102 "Deutsch"
LANGUAGE 0
STRING 102 "Neutral"
RCDATA 7 "blob.bin"
DATA MyType Settings "blob.bin"   # a named type and name
