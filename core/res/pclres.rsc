# The driver's resource module: every text the driver shows. Dialogs,
# bitmaps and icons join it as the pages that use them are built.

# Names of things.
STRING 16 "Custom"                 # a custom paper slot's name is this text and its number

# Paper texts of the item lists and the device capabilities: a paper's name,
# the separator, then its size in millimetres or inches. The separator's
# first character is also cut from the end of a tray name.
STRING 703 "%s x %s mm"
STRING 2009 ", "
STRING 9247 "%s x %s in"
# A custom paper slot in the paper list: its name, width and length in mm.
STRING 5174 "%s (%d x %d mm)"

# The language of these texts (a decimal language number).
STRING 5146 "1033"

# Folders below the common documents folder: the driver's own folder, then
# its folders of overlay forms, exported settings and saved favorites.
STRING 9374 "PCL Printer Driver"
STRING 9377 "Overlays"
STRING 9378 "Settings"
STRING 9379 "Favorites"

# Settings that cannot take their defaults: the text after the feature ID of
# the "Default Set Err" message.
STRING 389 " could not be set to its default value."

# The stamp list's first item.
STRING 426 "(No stamp)"

# The default stamp font: height, escapement, orientation, character set and
# face name.
STRING 5156 "-48"
STRING 5172 "0"
STRING 5173 "0"
STRING 1790 "0"
STRING 1812 "Arial"
