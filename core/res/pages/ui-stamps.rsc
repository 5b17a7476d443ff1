# The stamp page (document page 17) with its stamp dialogs and job file
# controls, the favorites list of page 1, the job type dialogs and the
# account pages.

# ---- stamps ----
STRING 423 "New Text Stamp"
STRING 9376 "New Image Stamp"
# The name a new image stamp starts with is the default stamp's (1791).
# The default stamp and the six built-in stamps: name, text, then the font's
# height, escapement and orientation (tenths of a degree) and face.
STRING 1791 "Stamp"
STRING 1792 "STAMP"
STRING 1793 "Arial"
STRING 5149 "-72"
STRING 5158 "0"
STRING 5159 "0"
STRING 1794 "Confidential"
STRING 1795 "CONFIDENTIAL"
STRING 1796 "Arial"
STRING 5150 "-96"
STRING 5160 "450"
STRING 5161 "450"
STRING 1797 "Draft"
STRING 1798 "DRAFT"
STRING 1799 "Arial"
STRING 5151 "-96"
STRING 5162 "0"
STRING 5163 "0"
STRING 1800 "Copy"
STRING 1801 "COPY"
STRING 1802 "Arial"
STRING 5152 "-96"
STRING 5164 "0"
STRING 5165 "0"
STRING 1803 "Urgent"
STRING 1804 "URGENT"
STRING 1805 "Arial"
STRING 5153 "-96"
STRING 5166 "0"
STRING 5167 "0"
STRING 1806 "Original"
STRING 1807 "ORIGINAL"
STRING 1808 "Arial"
STRING 5154 "-72"
STRING 5168 "0"
STRING 5169 "0"
STRING 1809 "Do Not Copy"
STRING 1810 "DO NOT COPY"
STRING 1811 "Arial"
STRING 5155 "-72"
STRING 5170 "450"
STRING 5171 "450"
STRING 428 "A stamp named \"%s\" already exists. Do you want to replace it?"
STRING 429 "The stamp \"%s\" of these settings differs from the stored stamp of that name. Choose OK to store these settings' stamp, or Cancel to use the stored stamp."
STRING 430 "The stamp \"%s\" of these settings is not in your stamp list. It will be added."
STRING 431 "The stamp \"%s\" of these settings cannot be added to your stamp list. No stamp will be printed."
STRING 484 "Do you want to delete \"%s\"?"
STRING 9360 "\"%s\" is the name of a text stamp. Choose another name for the image stamp."
STRING 9361 "\"%s\" is the name of an image stamp. Choose another name for the text stamp."
STRING 9362 "Choose the picture file of the image stamp \"%s\"."
# The picture file's browse dialog: its filter's name and pattern, the
# default extension and the folder it starts in; the warnings of a picture
# file that cannot be used or read, under their caption.
STRING 2005 "Bitmap files (*.bmp)"
STRING 2006 "*.bmp"
STRING 2007 "bmp"
STRING 2008 "C:\\"
STRING 9363 "The picture file cannot be read: it is no bitmap file this driver can print."
STRING 9364 "This picture file cannot be used. Choose a bitmap file whose path has at most 260 characters of the system's code page."
STRING 9365 "Picture File"

# Document page 17: the stamp list with its buttons, and the job file
# controls of sheets that keep prepared job files.
DIALOG 538 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Stamps"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Stamps:" 65535 7 10 80 8
  LISTBOX 1361 7 22 74 86 LBS_NOTIFY|WS_VSCROLL|WS_BORDER
  PUSHBUTTON "New &Text..." 1358 165 22 80 14
  PUSHBUTTON "&Edit Text..." 1359 165 40 80 14
  PUSHBUTTON "New &Image..." 1357 165 58 80 14
  PUSHBUTTON "Edit I&mage..." 1356 165 76 80 14
  PUSHBUTTON "&Delete" 1360 165 94 80 14
  LTEXT "" 1451 84 8 78 102
  GROUPBOX "Stored job file" 1364 7 114 238 76
  AUTORADIOBUTTON "&Print normally" 1365 14 126 110 10
  AUTORADIOBUTTON "&Create a form" 1366 14 138 110 10
  AUTORADIOBUTTON "Print &over the form" 1367 126 126 110 10
  LTEXT "&Folder:" 1375 14 154 40 8
  EDITTEXT 1539 56 152 120 12 ES_AUTOHSCROLL
  PUSHBUTTON "&Browse..." 1540 180 151 58 14
  LTEXT "&Name:" 1541 14 172 40 8
  EDITTEXT 1542 56 170 60 12 ES_AUTOHSCROLL
  PUSHBUTTON "Se&nd File" 1543 122 169 54 14
  PUSHBUTTON "&Fonts..." 1091 7 197 60 14
  PUSHBUTTON "Ad&vanced..." 1547 72 197 60 14
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END

# The text stamp dialog (new and edit).
DIALOG 525 0 0 336 200
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Edit Text Stamp"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Name:" 65535 7 10 60 8
  EDITTEXT 1369 70 8 170 12 ES_AUTOHSCROLL
  LTEXT "&Text:" 65535 7 28 60 8
  EDITTEXT 1388 70 26 170 12 ES_AUTOHSCROLL
  LTEXT "&Font:" 65535 7 46 60 8
  COMBOBOX 1371 70 44 120 80 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "&Bold" 1435 196 42 48 13
  AUTOCHECKBOX "&Italic" 1436 196 55 48 13
  LTEXT "&Colour:" 65535 7 70 60 8
  COMBOBOX 1372 70 68 84 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "C&ustom..." 1424 156 67 38 14
  LTEXT "Si&ze:" 65535 196 70 20 8
  EDITTEXT 1370 218 68 22 12 ES_NUMBER
  LTEXT "&Position:" 65535 7 90 54 8
  AUTORADIOBUTTON "Top left" 1437 62 89 58 10 WS_GROUP|WS_TABSTOP
  AUTORADIOBUTTON "Top" 1438 120 89 48 10
  AUTORADIOBUTTON "Top right" 1439 168 89 74 10
  AUTORADIOBUTTON "Left" 1440 62 101 58 10
  AUTORADIOBUTTON "Centre" 1441 120 101 48 10
  AUTORADIOBUTTON "Right" 1442 168 101 74 10
  AUTORADIOBUTTON "Bottom left" 1443 62 113 58 10
  AUTORADIOBUTTON "Bottom" 1444 120 113 48 10
  AUTORADIOBUTTON "Bottom right" 1445 168 113 74 10
  LTEXT "&Angle:" 65535 7 130 60 8
  CONTROL "" 1383 "msctls_trackbar32" WS_GROUP|WS_TABSTOP 70 126 120 14
  EDITTEXT 1397 196 128 30 12
  CONTROL "" 1399 "msctls_updown32" 0x0026 226 128 10 12
  AUTOCHECKBOX "Print through a &screen" 1368 7 146 150 10 WS_GROUP
  AUTOCHECKBOX "&Repeat over the page" 1405 7 160 150 10
  LTEXT "" 1453 250 8 80 102
  PUSHBUTTON "R&eset" 1406 7 178 60 14
  DEFPUSHBUTTON "OK" 1408 212 178 55 14
  PUSHBUTTON "Cancel" IDCANCEL 274 178 55 14
END

# The image stamp dialog (new and edit).
DIALOG 526 0 0 250 228
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Edit Image Stamp"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Name:" 65535 7 10 60 8
  EDITTEXT 1472 70 8 170 12 ES_AUTOHSCROLL
  LTEXT "&Picture file:" 65535 7 28 60 8
  EDITTEXT 1474 70 26 110 12 ES_AUTOHSCROLL
  PUSHBUTTON "&Browse..." 1475 184 25 56 14
  LTEXT "P&osition:" 65535 7 48 54 8
  AUTORADIOBUTTON "Top left" 1437 62 47 58 10 WS_GROUP|WS_TABSTOP
  AUTORADIOBUTTON "Top" 1438 120 47 48 10
  AUTORADIOBUTTON "Top right" 1439 168 47 74 10
  AUTORADIOBUTTON "Left" 1440 62 59 58 10
  AUTORADIOBUTTON "Centre" 1441 120 59 48 10
  AUTORADIOBUTTON "Right" 1442 168 59 74 10
  AUTORADIOBUTTON "Bottom left" 1443 62 71 58 10
  AUTORADIOBUTTON "Bottom" 1444 120 71 48 10
  AUTORADIOBUTTON "Bottom right" 1445 168 71 74 10
  AUTOCHECKBOX "&Repeat over the page" 1405 7 86 150 10 WS_GROUP
  LTEXT "" 1470 7 100 236 102
  PUSHBUTTON "R&eset" 1487 7 208 60 14
  DEFPUSHBUTTON "OK" 1486 126 208 55 14
  PUSHBUTTON "Cancel" IDCANCEL 186 208 55 14
END

# ---- job types ----
STRING 446 "%s must be a number from %3s to %2s."
STRING 4723 "Enter the text this job type needs."

# Job type 1: a job kept on the printer until its owner releases it with
# the pass code.
DIALOG 533 0 0 230 134
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Job Type Details"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 1555 7 7 216 22
  LTEXT "&User ID:" 65535 7 38 70 8
  EDITTEXT 1549 80 36 140 12 ES_AUTOHSCROLL
  LTEXT "&Pass code:" 1546 7 56 122 8
  EDITTEXT 1550 130 54 90 12 ES_AUTOHSCROLL|ES_PASSWORD
  LTEXT "&Document name:" 65535 7 74 70 8
  COMBOBOX 1553 80 72 140 80 CBS_DROPDOWNLIST|WS_VSCROLL
  EDITTEXT 1552 80 90 140 12 ES_AUTOHSCROLL
  DEFPUSHBUTTON "OK" 1092 110 114 55 14
  PUSHBUTTON "Cancel" IDCANCEL 168 114 55 14
END

# Job type 2: a job kept under its owner's user ID.
DIALOG 3340 0 0 230 116
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Job Type Details"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 1555 7 7 216 22
  LTEXT "&User ID:" 65535 7 38 70 8
  EDITTEXT 1549 80 36 140 12 ES_AUTOHSCROLL
  LTEXT "&Document name:" 65535 7 56 70 8
  COMBOBOX 1553 80 54 140 80 CBS_DROPDOWNLIST|WS_VSCROLL
  EDITTEXT 1552 80 72 140 12 ES_AUTOHSCROLL
  DEFPUSHBUTTON "OK" 1092 110 96 55 14
  PUSHBUTTON "Cancel" IDCANCEL 168 96 55 14
END

# Job type 4: a job printed at a time of day.
DIALOG 3377 0 0 230 116
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Job Type Details"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 1555 7 7 216 22
  LTEXT "&Time:" 65535 7 38 70 8
  EDITTEXT 3371 80 36 24 12 ES_NUMBER
  CONTROL "" 3372 "msctls_updown32" 0x0026 104 36 10 12
  LTEXT ":" 65535 117 38 6 8
  EDITTEXT 3374 124 36 24 12 ES_NUMBER
  CONTROL "" 3375 "msctls_updown32" 0x0026 148 36 10 12
  LTEXT "&Document name:" 65535 7 56 70 8
  COMBOBOX 1553 80 54 140 80 CBS_DROPDOWNLIST|WS_VSCROLL
  EDITTEXT 1552 80 72 140 12 ES_AUTOHSCROLL
  DEFPUSHBUTTON "OK" 1092 110 96 55 14
  PUSHBUTTON "Cancel" IDCANCEL 168 96 55 14
END

# Job type 3: a job counted to a user number with its password.
DIALOG 3400 0 0 230 134
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Job Type Details"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 1555 7 7 216 22
  LTEXT "User &number:" 65535 7 38 70 8
  EDITTEXT 1557 80 36 40 12 ES_NUMBER
  LTEXT "&Password:" 65535 7 56 70 8
  EDITTEXT 1558 80 54 100 12 ES_AUTOHSCROLL|ES_PASSWORD
  LTEXT "&Document name:" 65535 7 74 70 8
  COMBOBOX 1553 80 72 140 80 CBS_DROPDOWNLIST|WS_VSCROLL
  EDITTEXT 1552 80 90 140 12 ES_AUTOHSCROLL
  DEFPUSHBUTTON "OK" 1092 110 114 55 14
  PUSHBUTTON "Cancel" IDCANCEL 168 114 55 14
END

# ---- favorites ----
# Put before the chosen favorite's name while the settings differ from it.
STRING 4715 "Modified: "

# ---- job files of page 17 ----
STRING 451 "prn"
STRING 458 "The job file cannot be found. Check the folder and the name."
STRING 9371 "The name of a job file can have at most 8 characters."

# ---- accounts ----
STRING 492 "\"%s\" is longer than this field takes and will be cut. Do you want to go on?"
STRING 5191 "Enter the user name the printer counts the jobs to."

# Device page 5: how jobs name their owner to the printer's accounting.
DIALOG 501 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Accounting"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Job owner and accounting" 65535 7 7 238 170
  LTEXT "&Owner:" 65535 14 22 70 8
  COMBOBOX 3521 90 20 148 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Account &mode:" 65535 14 40 70 8
  COMBOBOX 1061 90 38 148 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&User name:" 65535 14 58 70 8
  EDITTEXT 1343 90 56 148 12 ES_AUTOHSCROLL
  LTEXT "&Department:" 65535 14 76 70 8
  COMBOBOX 3523 90 74 148 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 3528 14 94 224 8
  AUTOCHECKBOX "Use a &pass code" 3531 14 106 150 10
  EDITTEXT 3532 90 120 80 12 ES_AUTOHSCROLL|ES_PASSWORD
  AUTOCHECKBOX "Count &colour pages" 3525 14 138 150 10
  AUTOCHECKBOX "Count &black pages" 3526 14 150 150 10
  AUTOCHECKBOX "Count &scanned pages" 3527 14 162 150 10
  AUTOCHECKBOX "Use &accounting" 3520 14 182 150 10
  PUSHBUTTON "&Font Substitution..." 3519 7 197 90 14
  PUSHBUTTON "&Paper Sizes..." 1065 100 197 68 14
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END

# The pass code's label: the shortest and the longest pass code, then its
# access key.
STRING 9431 "Pass code (%s to %s characters):"
STRING 9142 "&P"
