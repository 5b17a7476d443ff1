# The colour level swatches of the quality page, the quality page's
# colour-mode controls, and the small dialogs of pages 1 and 13.

# The colour levels page: its title; three rows of seven swatches, drawn
# into the grid 2607 under them. The grid and the swatches are frames, so
# that their own painting leaves the drawn levels alone.
STRING 3452 "Colour Levels"
DIALOG 3452 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Colour Levels"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "Show the colour &levels" 1227 7 7 200 10
  LTEXT "" 2607 7 22 150 54 SS_BLACKFRAME
  LTEXT "" 1242 10 26 18 14 SS_BLACKFRAME
  LTEXT "" 1241 30 26 18 14 SS_BLACKFRAME
  LTEXT "" 1240 50 26 18 14 SS_BLACKFRAME
  LTEXT "" 1239 70 26 18 14 SS_BLACKFRAME
  LTEXT "" 1238 90 26 18 14 SS_BLACKFRAME
  LTEXT "" 1237 110 26 18 14 SS_BLACKFRAME
  LTEXT "" 1236 130 26 18 14 SS_BLACKFRAME
  LTEXT "" 1249 10 42 18 14 SS_BLACKFRAME
  LTEXT "" 1248 30 42 18 14 SS_BLACKFRAME
  LTEXT "" 1247 50 42 18 14 SS_BLACKFRAME
  LTEXT "" 1246 70 42 18 14 SS_BLACKFRAME
  LTEXT "" 1245 90 42 18 14 SS_BLACKFRAME
  LTEXT "" 1244 110 42 18 14 SS_BLACKFRAME
  LTEXT "" 1243 130 42 18 14 SS_BLACKFRAME
  LTEXT "" 1256 10 58 18 14 SS_BLACKFRAME
  LTEXT "" 1255 30 58 18 14 SS_BLACKFRAME
  LTEXT "" 1254 50 58 18 14 SS_BLACKFRAME
  LTEXT "" 1253 70 58 18 14 SS_BLACKFRAME
  LTEXT "" 1252 90 58 18 14 SS_BLACKFRAME
  LTEXT "" 1251 110 58 18 14 SS_BLACKFRAME
  LTEXT "" 1250 130 58 18 14 SS_BLACKFRAME
END

# Dialog 21 of the basic page: the option description and its control
# shown only for the combination that needs them.
DIALOG 534 0 0 230 128
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Output Options"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Separator sheet:" 1570 7 9 66 8
  COMBOBOX 1571 76 7 147 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Separator &tray:" 1574 7 27 66 8
  COMBOBOX 1575 76 25 147 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 1572 7 44 216 30
  LTEXT "The sheets are turned for the second side." 1573 7 78 216 10 ~WS_VISIBLE
  DEFPUSHBUTTON "OK" 1092 110 106 55 14
  PUSHBUTTON "Cancel" IDCANCEL 168 106 55 14
END

# Dialog 4 of page 13: one text made of three strings.
STRING 9256 "The printer's own settings are protected by a code the administrator sets at the printer. "
STRING 9257 "The settings on these pages print with every job and need no code. "
STRING 9258 "Ask the administrator to change the protected settings."
# The version dialog of page 13: the model's title, the driver's version
# text and the administrator's comment, in fonts of their own.
DIALOG 510 0 0 230 166
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "About the Printer Driver"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 1215 7 7 216 20 SS_NOPREFIX
  LTEXT "" 1213 7 30 216 66 SS_NOPREFIX
  LTEXT "" 1761 7 100 216 40 SS_NOPREFIX
  DEFPUSHBUTTON "OK" 1092 168 145 55 14
END
# The version number: the driver's four numbers, the description's
# version, the texts' language, the sheet's host kind and the build code.
STRING 490 "Version %d.%d.%d.%d (description %X, language %s, host %d, build %s)"
# The heading of the administrator's comment.
STRING 491 "Administrator's note:"
STRING 1815 "PCL XL printer driver for office printers."
# The title's font and the text's font: face name and height in points.
STRING 5182 "Arial"
STRING 5183 "16"
STRING 5185 "Arial"
STRING 5186 "8"

DIALOG 567 0 0 230 110
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Settings Code"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 1315 7 7 216 70
  DEFPUSHBUTTON "OK" 1092 110 88 55 14
  PUSHBUTTON "Cancel" IDCANCEL 168 88 55 14
END

# Dialog 20 of the basic page: the paper and how it is fed, with the paper
# picture and the text of the side to load it with.
DIALOG 532 0 0 252 200
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Paper Feed"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Paper:" 65535 7 10 70 8
  COMBOBOX 1529 80 8 100 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Orientation:" 65535 7 28 70 8
  COMBOBOX 1007 80 26 100 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 1530 80 42 100 8
  LTEXT "&Feed edge:" 65535 7 56 70 8
  COMBOBOX 1009 80 54 100 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Bi&nding:" 65535 7 74 70 8
  COMBOBOX 1779 80 72 100 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Tray to load:" 65535 7 92 70 8
  COMBOBOX 1532 80 90 100 80 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "Print on &both sides of the paper" 1531 7 110 170 10
  AUTOCHECKBOX "&Cover sheet" 1533 7 124 170 10
  LTEXT "" 1527 182 8 64 60
  LTEXT "Punch &holes:" 65535 186 72 60 8
  AUTORADIOBUTTON "&2 holes" 1780 186 82 60 10 WS_GROUP
  AUTORADIOBUTTON "&3 holes" 1781 186 94 60 10
  AUTORADIOBUTTON "&4 holes" 1782 186 106 60 10
  LTEXT "" 1524 7 142 238 24
  DEFPUSHBUTTON "OK" 1092 134 178 55 14
  PUSHBUTTON "Cancel" IDCANCEL 192 178 55 14
END
