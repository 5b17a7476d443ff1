# The finishing dialog of the basic page, for a finisher with a saddle-stitch
# unit: staple, punch and fold with the pictures of what they do, the paper
# feed button, and the button of the fold position dialog. Without a punch
# the paper feed button and the fold rows move up into the punch's place.
DIALOG 3771 0 0 232 130
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Finishing"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Staple:" 2830 7 10 60 8
  COMBOBOX 1018 70 8 110 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 3850 192 4 16 16
  LTEXT "Pu&nch:" 2831 7 32 60 8
  COMBOBOX 1019 70 30 110 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 3851 192 26 16 16
  PUSHBUTTON "Paper &Feed..." 1003 70 52 110 14
  LTEXT "F&old:" 1189 7 78 60 8
  COMBOBOX 1020 70 76 110 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 3772 192 72 16 16
  PUSHBUTTON "Fold &Position..." 2833 7 108 96 14
  DEFPUSHBUTTON "OK" 1092 119 108 50 14
  PUSHBUTTON "Cancel" 2 175 108 50 14
END
# Button 2833's caption: the description's name of the fold position, with
# this access key and the suffix 477.
STRING 9330 "(&P)"

# Where the fold lies, from the paper's leading edge in the sheet's unit;
# the caption above the edit names the range the paper allows.
DIALOG 3880 0 0 180 70
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Fold Position"
  FONT 8 "MS Shell Dlg"
  LTEXT "Fold position" 3888 7 10 166 8
  EDITTEXT 3884 7 24 50 12 ES_AUTOHSCROLL
  CONTROL "" 3885 "msctls_updown32" 0x0024 57 24 10 12
  DEFPUSHBUTTON "OK" 1092 67 48 50 14
  PUSHBUTTON "Cancel" 2 123 48 50 14
END

# The finishing summary of the basic page begins with the collation.
STRING 9432 "Uncollated"
STRING 9433 "Collated"

# The booklet form of the layout dialog, for the booklet page layout: where
# the sheets are folded, from their leading edge in the sheet's unit.
DIALOG 1817 0 0 180 146
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Booklet"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "&Cover sheet" 1513 7 7 166 10
  AUTOCHECKBOX "&Back cover" 1514 7 21 166 10
  AUTOCHECKBOX "C&reep adjustment" 1515 7 35 166 10
  LTEXT "Front cover &from" 1521 7 53 80 8
  COMBOBOX 1516 90 51 83 60 CBS_DROPDOWNLIST|WS_VSCROLL|WS_TABSTOP
  LTEXT "Front cover &tray" 1520 7 69 80 8
  EDITTEXT 1519 90 67 30 12 ES_AUTOHSCROLL|ES_NUMBER
  LTEXT "Fold position" 3989 7 86 166 8
  EDITTEXT 1504 7 100 50 12 ES_AUTOHSCROLL
  CONTROL "" 1512 "msctls_updown32" 0x0024 57 100 10 12
  DEFPUSHBUTTON "OK" 1092 67 124 50 14
  PUSHBUTTON "Cancel" 2 123 124 50 14
END
