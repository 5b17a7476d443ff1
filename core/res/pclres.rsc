# The driver's resource module: every text the driver shows. Dialogs,
# bitmaps and icons join it as the pages that use them are built.

# Names of things.
STRING 16 "Custom"                 # a custom paper slot's name is this text and its number

# Paper texts of the item lists and the device capabilities: a paper's name,
# the separator, then its size in millimetres or inches. The separator's
# first character is also cut from the end of a tray name.
STRING 703 "%s x %s mm"
# The title of the printers folder's document sheet, as the sheet names it.
STRING 751 "Printing Preferences"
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

# Message boxes of the job preparation at document start: the caption, then
# the job-type texts (no pass code; a short pass code where the
# administrator fixes the job type; a short pass code the user may print
# without).
STRING 265 "Printer Driver"
STRING 9328 "This job type needs a pass code. Enter a pass code in the printing preferences and print again."
STRING 9391 "The pass code is too short for this job type. Enter a longer pass code in the printing preferences and print again."
STRING 9390 "The pass code is too short for this job type. Choose OK to print the document as a normal print, or Cancel to stop printing."
# The per-user key under which the fax library finds the driver's shared
# folder; its name also starts the data handed to the fax library.
STRING 9368 "Software\\PCL Printer Driver\\DirectFax"

# The fax cover page: section headings, then the labels put before the
# sender's fax number and telephone number.
STRING 1750 "From"
STRING 1751 "To"
STRING 1752 "Comment"
STRING 1753 "Fax: "
STRING 1754 "Telephone: "

# Job annotations: the set number, the time (hour, minute) and the date in
# the three orders of the user's locale (year, month, day as arguments 1-3:
# month first, day first, year first).
STRING 5145 "Set %d"
STRING 5178 "%1s:%2s"
STRING 5179 "%2s/%3s/%1s"
STRING 5180 "%3s/%2s/%1s"
STRING 5181 "%1s/%2s/%3s"

# The warning at document start when the job is to be kept on a printer that
# is shared on the network (OK prints, Cancel stops the document).
STRING 3 "This printer is shared on the network: the data of this job are kept on the computer that shares it, not on this one. Do you want to print anyway?"

# The glyph set of the Shift-JIS (code page 932) device fonts: what the
# graphics library hands the engine for such a font. Made by
# tools/glyphset (pclglyphset core/res/sjis_glyphs.bin).
DATA 6 260 "sjis_glyphs.bin"
