# The paper margin page, opened from the paper page: custom margins on or
# off, the custom papers, the four margins of the paper chosen with their
# up-down controls, side icons, ranges and units, the unit choice and the
# default button. Margins are stored in tenths of a millimetre and shown
# in millimetres or inches.
STRING 2440 "Paper Margins"
DIALOG 2440 0 0 330 176
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Paper Margins"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "&Custom margins" 1658 7 7 120 10
  LTEXT "&Papers:" 65535 7 24 80 8
  LISTBOX 1361 7 34 158 84 LBS_NOTIFY|WS_VSCROLL|WS_BORDER
  GROUPBOX "Units" 65535 7 122 158 42
  AUTORADIOBUTTON "&Millimetres" 1674 14 134 90 10 WS_GROUP
  AUTORADIOBUTTON "&Inches" 1690 14 148 90 10
  LTEXT "" 1661 169 30 22 20 SS_ICON
  LTEXT "" 1665 194 24 130 8
  EDITTEXT 1666 194 34 34 12 ES_AUTOHSCROLL
  CONTROL "" 1667 "msctls_updown32" 0x0020 228 34 10 12
  LTEXT "mm" 1668 242 36 40 8
  LTEXT "" 1662 169 60 22 20 SS_ICON
  LTEXT "" 1680 194 54 130 8
  EDITTEXT 1681 194 64 34 12 ES_AUTOHSCROLL
  CONTROL "" 1682 "msctls_updown32" 0x0020 228 64 10 12
  LTEXT "mm" 1683 242 66 40 8
  LTEXT "" 1663 169 90 22 20 SS_ICON
  LTEXT "" 1675 194 84 130 8
  EDITTEXT 1676 194 94 34 12 ES_AUTOHSCROLL
  CONTROL "" 1677 "msctls_updown32" 0x0020 228 94 10 12
  LTEXT "mm" 1678 242 96 40 8
  LTEXT "" 1664 169 120 22 20 SS_ICON
  LTEXT "" 1685 194 114 130 8
  EDITTEXT 1686 194 124 34 12 ES_AUTOHSCROLL
  CONTROL "" 1687 "msctls_updown32" 0x0020 228 124 10 12
  LTEXT "mm" 1688 242 126 40 8
  PUSHBUTTON "&Default Margins" 1090 250 155 73 14
END

# A margin that would leave no room on the paper.
STRING 727 "The margins would cover the whole paper. Enter smaller margins."
# Access keys of the four margins' captions (made from the features' names).
STRING 9040 "(&L)"
STRING 9041 "(&R)"
STRING 9042 "(&T)"
STRING 9043 "(&B)"
