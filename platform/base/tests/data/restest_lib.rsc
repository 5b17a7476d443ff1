# The test library's own string table.
STRING 32766 "dmaccess.so"
STRING 32767 "restest.rsb"
STRING 1 "Hello, world"
STRING 2 "Tab\there \u00e9 \"q\""
