# The paper margin page, opened from the paper page: custom margins on or
# off, the custom papers, the four margins of the paper chosen with their
# up-down controls, side icons, ranges and units, the unit choice and the
# default button. Margins are stored in tenths of a millimetre and shown
# in millimetres or inches.
STRING 2440 "Paper Margins"
DIALOG 2440 0 0 262 176
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Paper Margins"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "&Custom margins" 1658 7 7 120 10
  LTEXT "&Papers:" 65535 7 24 80 8
  LISTBOX 1361 7 34 112 84 LBS_NOTIFY|WS_VSCROLL|WS_BORDER
  GROUPBOX "Units" 65535 7 122 112 42
  AUTORADIOBUTTON "&Millimetres" 1674 14 134 98 10 WS_GROUP
  AUTORADIOBUTTON "&Inches" 1690 14 148 98 10
  LTEXT "" 1661 126 36 11 10 SS_ICON
  LTEXT "" 1665 140 24 120 8
  EDITTEXT 1666 140 34 34 12 ES_AUTOHSCROLL
  CONTROL "" 1667 "msctls_updown32" 0x0020 174 34 10 12
  LTEXT "mm" 1668 188 36 40 8
  LTEXT "" 1662 126 66 11 10 SS_ICON
  LTEXT "" 1680 140 54 120 8
  EDITTEXT 1681 140 64 34 12 ES_AUTOHSCROLL
  CONTROL "" 1682 "msctls_updown32" 0x0020 174 64 10 12
  LTEXT "mm" 1683 188 66 40 8
  LTEXT "" 1663 126 96 11 10 SS_ICON
  LTEXT "" 1675 140 84 120 8
  EDITTEXT 1676 140 94 34 12 ES_AUTOHSCROLL
  CONTROL "" 1677 "msctls_updown32" 0x0020 174 94 10 12
  LTEXT "mm" 1678 188 96 40 8
  LTEXT "" 1664 126 126 11 10 SS_ICON
  LTEXT "" 1685 140 114 120 8
  EDITTEXT 1686 140 124 34 12 ES_AUTOHSCROLL
  CONTROL "" 1687 "msctls_updown32" 0x0020 174 124 10 12
  LTEXT "mm" 1688 188 126 40 8
  PUSHBUTTON "&Default Margins" 1090 182 155 73 14
END

# A margin that would leave no room on the paper.
STRING 727 "The margins would cover the whole paper. Enter smaller margins."
# Access keys of the four margins' captions (made from the features' names).
STRING 9040 "(&L)"
STRING 9041 "(&R)"
STRING 9042 "(&T)"
STRING 9043 "(&B)"
