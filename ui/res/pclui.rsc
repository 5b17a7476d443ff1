# The user-interface library's own string table: the file it loads its
# texts, dialogs and pictures from, in its own folder.
STRING 32767 "pclres.rsb"
