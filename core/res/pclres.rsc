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

# The direct-fax cover sheet: the urgency and reply marks chosen in the
# cover settings, then the title and labels of its two layouts.
STRING 1770 "Urgent"
STRING 1771 "Routine"
STRING 1772 "Please reply"
STRING 1773 "No reply needed"
STRING 1774 "FAX"
STRING 1775 "FACSIMILE"
STRING 1776 "To:"
STRING 1777 "To"
STRING 1778 "Fax:"
STRING 1779 "Fax number"
STRING 1780 "From:"
STRING 1781 "From"
STRING 1782 "Phone:"
STRING 1783 "Phone"
STRING 1784 "Fax:"
STRING 1785 "Fax number"
STRING 1786 "Subject:"
STRING 1787 "Subject"
STRING 1788 "Message:"
STRING 1789 "Message"

# The stamp list's first item.
STRING 426 "(No stamp)"

# The default stamp font: height, escapement, orientation, character set and
# face name.
STRING 5156 "-48"
STRING 5172 "0"
STRING 5173 "0"
STRING 1790 "0"
STRING 1812 "Arial"
