# The save and load setting dialogs and the finishing page's buttons that
# open them.
STRING 11000 "Save Settings"
STRING 11002 "Setting name"
STRING 11003 "&Delete"
STRING 11010 "Load Settings"
STRING 11020 "(New setting)"
STRING 11030 "Save Se&ttings"
STRING 11031 "&Load Settings"
DIALOG 11000 0 0 240 72
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Save Settings"
  FONT 8 "MS Shell Dlg"
  LTEXT "Setting &name:" 11002 7 10 60 8
  COMBOBOX 11001 70 8 110 80 CBS_DROPDOWN|CBS_AUTOHSCROLL|WS_VSCROLL|WS_TABSTOP
  PUSHBUTTON "&Delete" 11003 186 7 47 14
  DEFPUSHBUTTON "OK" 1 127 50 50 14
  PUSHBUTTON "Cancel" 2 183 50 50 14
END
DIALOG 11010 0 0 240 72
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Load Settings"
  FONT 8 "MS Shell Dlg"
  LTEXT "Setting &name:" 11012 7 10 60 8
  COMBOBOX 11011 70 8 110 80 CBS_DROPDOWNLIST|WS_VSCROLL|WS_TABSTOP
  PUSHBUTTON "&Delete" 11013 186 7 47 14
  DEFPUSHBUTTON "OK" 1 127 50 50 14
  PUSHBUTTON "Cancel" 2 183 50 50 14
END
# Icons: a shared custom form's (its group also tells the favorite box the
# module of the favorites' icons), a user's favorite and the printer's own
# favorites.
ICON 20503 "pictures/shared_form.ico"
ICON 20642 "pictures/favorite_user.ico"
ICON 11100 "pictures/favorite_preset.ico"
# The names of the units a length is shown in.
STRING 11041 "mm"
STRING 11042 "inch"
STRING 11044 "pt"
# The user favorites' places.
STRING 11050 "Favorite"
# The watermark page's button that opens the watermark menu, the menu's
# name where the settings are listed, and the watermark's colour.
STRING 11201 "&Choose"
STRING 11202 "Watermark menu"
STRING 11203 "Co&lour"
# The parts of a font as a favorite's settings list them.
STRING 20629 "Font"
STRING 20630 "Size"
STRING 20631 "Style"
STRING 20632 "Regular"
STRING 20633 "Italic"
STRING 20634 "Bold"
STRING 20635 "Bold Italic"
# The special pages page's button that opens the special pages list.
STRING 11204 "Special Pages &List"
