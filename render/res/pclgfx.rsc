# The graphics library's own string table: the files it loads from its own
# folder.
STRING 32766 "dmaccess.so"
STRING 32767 "pclres.rsb"

# Extension of form overlay files (at most 3 characters).
STRING 451 "ovl"
