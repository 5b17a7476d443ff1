# The stand-in names itself as the data access library.
STRING 32766 "fakedma.so"
