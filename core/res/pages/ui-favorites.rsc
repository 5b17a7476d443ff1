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
DIALOG 930 0 0 280 150
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Edit Favorites"
  FONT 8 "MS Shell Dlg"
  LISTBOX 1707 7 7 130 110 LBS_NOTIFY|WS_VSCROLL|WS_BORDER
  PUSHBUTTON "&Up" 1710 145 7 60 14
  PUSHBUTTON "Do&wn" 1709 145 25 60 14
  PUSHBUTTON "&Delete" 1708 145 43 60 14
  LTEXT "&Name:" 1704 145 64 60 8
  EDITTEXT 1705 145 74 128 14 ES_AUTOHSCROLL
  LTEXT "&Comment:" 1703 145 92 60 8
  EDITTEXT 1702 145 102 128 14 ES_AUTOHSCROLL
  PUSHBUTTON "&Import..." 1715 7 128 60 14
  PUSHBUTTON "&Export..." 1716 72 128 60 14
  DEFPUSHBUTTON "OK" 1092 168 128 50 14
  PUSHBUTTON "Cancel" 1091 223 128 50 14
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
