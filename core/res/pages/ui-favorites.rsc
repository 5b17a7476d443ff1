# The favorites dialogs of pages 1 and 2: saving the sheet's settings as a
# favorite (929), and editing the list with export and import (930).
DIALOG 929 0 0 236 84
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Save Favorite"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Name:" 1697 7 10 60 8
  COMBOBOX 1698 70 8 158 80 CBS_DROPDOWN|WS_VSCROLL
  LTEXT "&Comment:" 1701 7 30 60 8
  EDITTEXT 1700 70 28 158 14 ES_AUTOHSCROLL
  DEFPUSHBUTTON "&Save" 1092 122 62 50 14
  PUSHBUTTON "Cancel" 1091 178 62 50 14
END
DIALOG 930 0 0 420 150
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Edit Favorites"
  FONT 8 "MS Shell Dlg"
  LISTBOX 1707 7 7 130 110 LBS_NOTIFY|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|WS_VSCROLL|WS_BORDER
  PUSHBUTTON "&Up" 1710 145 7 60 14
  PUSHBUTTON "Do&wn" 1709 145 25 60 14
  PUSHBUTTON "&Delete" 1708 145 43 60 14
  LTEXT "&Name:" 1704 145 64 60 8
  EDITTEXT 1705 145 74 128 14 ES_AUTOHSCROLL
  LTEXT "&Comment:" 1703 145 92 60 8
  EDITTEXT 1702 145 102 128 14 ES_AUTOHSCROLL
  CONTROL "" 1759 "SysTreeView32" 0x00800007 280 7 133 110
  PUSHBUTTON "&Import..." 1715 7 128 60 14
  PUSHBUTTON "&Export..." 1716 72 128 60 14
  DEFPUSHBUTTON "OK" 1092 308 128 50 14
  PUSHBUTTON "Cancel" 1091 363 128 50 14
END

# The favorites dialogs' messages and the export file's dialogs.
STRING 4707 "Favorites (*.fav)"
STRING 4708 "*.fav"
STRING 4709 "Import a Favorite"
STRING 4710 "Export a Favorite"
STRING 4711 "fav"
STRING 4712 "The name"
STRING 4713 "The comment"
STRING 4717 "%1s The name \"%2s\" is already in use."
STRING 482 "%1s No more than %2d favorites can be kept."
STRING 4720 "%1s \"%2s\": %3s"

# The headings of the settings summary.
STRING 5317 "Job"
STRING 5104 "Quality"
STRING 5318 "Paper"
STRING 5120 "Other"
STRING 9400 "Accounting"
STRING 5319 "Paper handling"
STRING 9447 "Finishing"
STRING 5121 "Stamp"
STRING 5131 "Font"
STRING 5132 "Colour"
STRING 5136 "Front cover"
STRING 5137 "Back cover"
STRING 9260 "Covers"
STRING 5130 "Cyan"
STRING 5127 "Magenta"
STRING 5128 "Yellow"
STRING 5129 "Black"
STRING 5123 "Red"
STRING 5124 "Green"
STRING 5125 "Blue"
STRING 5126 "Grey"
STRING 5147 "Paper size"
STRING 5148 "Paper feed"
STRING 5328 "Shift"
STRING 5110 "Margins"
STRING 5133 "Paper margins"
STRING 5176 "Binding"
STRING 5177 "Printer features"
