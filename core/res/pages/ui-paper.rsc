# Texts of the paper, layout and basic pages, the device options page, the
# colour profile choice, the margin page and the font substitution dialog.

# Booklet: the sheet count with its page count.
STRING 2015 "%1d sheets (%2d pages)"

# Offering a paper source before a paper dialog opens: the tray caption and
# the tray's name (twice). Each place holder stands once.
STRING 5189 "This paper is fed from %2s.\nSet %1s to %3s now?"
STRING 5190 "This paper is fed from %2s.\nSet %1s to %3s now?"
STRING 5193 "The covers are fed from %2s.\nSet %1s to %3s now?"
STRING 9394 "%1s is set to the bypass tray.\n"
STRING 9395 "Open the settings and change %1s?"

# Job types: what leaving page 1 finds missing (the pass code length and
# the job type's text are the job type dialogs' 743 and 4723).
STRING 4726 "Enter the user number for this job type."
STRING 4727 "Enter a user ID for this job type."
STRING 4728 "Enter a user ID to store this job."

# The status program's settings: the printer data value that names the
# printer's per-user key, the subkey below it and the polling interval in
# seconds.
STRING 5323 "UserEntrySubPath"
STRING 5324 "Printer Bidi"
STRING 5325 "30"
# The status program beside the driver, and what a failed start says.
STRING 5326 "statmon"
STRING 5327 "The status program %1s could not be started."

# Colour profiles: the list items and the refusals of a picked file.
STRING 79 "None"
STRING 80 "Printer default"
STRING 381 "The profile file cannot be opened:"
STRING 388 "This file is not a colour profile the printer can use (RGB display or input profiles only)."

# The font substitution dialog: the first entry of the substitutes (the
# face is downloaded) and the tab stop of the list in dialog units.
STRING 81 "Download as soft font"
STRING 2010 "120"
DIALOG 513 0 0 260 200
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Font Substitution"
  FONT 8 "MS Shell Dlg"
  LTEXT "TrueType font" 1318 7 7 120 8
  LTEXT "Printer font" 1319 129 7 124 8
  LISTBOX 1223 7 17 246 120 LBS_NOTIFY|LBS_USETABSTOPS|WS_VSCROLL|WS_BORDER
  LTEXT "&Substitute with:" 1303 7 144 70 8
  COMBOBOX 1268 80 142 173 80 CBS_DROPDOWNLIST|WS_VSCROLL
  DEFPUSHBUTTON "OK" 1307 89 178 50 14
  PUSHBUTTON "Cancel" 1308 145 178 50 14
  PUSHBUTTON "&Defaults" 1309 203 178 50 14
END

# The layout dialog of the paper page: pages per sheet and the page layout,
# with the extras shown for page layout 2.
DIALOG 3450 0 0 220 120
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Layout"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Pages per sheet:" 1496 7 10 70 8
  COMBOBOX 1497 80 8 133 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Page &layout:" 1500 7 30 70 8
  COMBOBOX 1501 80 28 133 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Page order and borders follow the layout." 1498 7 50 206 8
  LTEXT "Poster &size:" 1475 7 68 70 8
  COMBOBOX 1476 80 66 133 80 CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS|WS_VSCROLL
  PUSHBUTTON "&Booklet..." 1518 7 98 60 14
  DEFPUSHBUTTON "OK" 1092 107 98 50 14
  PUSHBUTTON "Cancel" 2 163 98 50 14
END

# The feed picture's text of the paper dialog: the side the paper is fed
# with, by orientation and output side (748 and 749 for the second form).
STRING 441 "Load the paper with the print side down."
STRING 442 "Load the paper with the print side up."
STRING 748 "Load the paper with the print side down, top edge first."
STRING 749 "Load the paper with the print side up, top edge first."

# The colour profile page: its title, the file dialog's filter, title,
# starting folder, default extension and the message of a path too long.
STRING 3451 "Colour Profiles"
STRING 467 "Colour profiles (*.icc, *.icm)"
STRING 468 "*.icc;*.icm"
STRING 469 "Choose a Colour Profile"
STRING 470 "%ICM%"
STRING 380 "icc"
STRING 386 "The path of the profile is too long."
DIALOG 3451 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Colour Profiles"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 1076 7 10 80 8
  COMBOBOX 1081 7 22 170 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "&Browse..." 1000 183 21 62 14
  LTEXT "" 1078 7 46 80 8
  COMBOBOX 1082 7 58 170 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "B&rowse..." 1001 183 57 62 14
  LTEXT "Matching:" 65535 7 82 50 8
  AUTORADIOBUTTON "N&one" 1190 60 81 50 10 WS_GROUP
  AUTORADIOBUTTON "Pr&eset" 1191 112 81 50 10
  AUTORADIOBUTTON "&ICC profiles" 1192 164 81 70 10
  LTEXT "Colour &temperature:" 65535 7 100 90 8
  COMBOBOX 1196 100 98 80 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Gamma:" 65535 7 118 90 8
  COMBOBOX 1195 100 116 80 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "&Restore Defaults" 1090 180 116 65 14
END
# The captions of the two lists.
STRING 1076 "&Source profile:"
STRING 1078 "&Simulation profile:"

# The device options list: where its value column starts, in dialog units.
STRING 2014 "62"
