# The paper margin page, opened from the paper page: the custom papers'
# margins, the four sides with their icons, and the default button. The
# margins are in tenths of a millimetre; the page has no on/off switch and
# no unit choice while the settings have none for them.
STRING 2440 "Paper Margins"
DIALOG 2440 0 0 252 160
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Paper Margins"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Papers:" 65535 7 22 80 8
  LISTBOX 1361 7 32 110 70 LBS_NOTIFY|WS_VSCROLL|WS_BORDER
  LTEXT "" 1661 125 40 16 16 SS_ICON
  LTEXT "&Top:" 1665 145 42 30 8
  EDITTEXT 1666 178 40 30 12 ES_AUTOHSCROLL
  LTEXT "" 1667 208 40 8 12
  LTEXT "0.1 mm" 1668 216 42 34 8
  LTEXT "" 1662 125 58 16 16 SS_ICON
  LTEXT "&Bottom:" 1680 145 60 30 8
  EDITTEXT 1681 178 58 30 12 ES_AUTOHSCROLL
  LTEXT "" 1682 208 58 8 12
  LTEXT "0.1 mm" 1683 216 60 34 8
  LTEXT "" 1663 125 76 16 16 SS_ICON
  LTEXT "&Left:" 1675 145 78 30 8
  EDITTEXT 1676 178 76 30 12 ES_AUTOHSCROLL
  LTEXT "" 1677 208 76 8 12
  LTEXT "0.1 mm" 1678 216 78 34 8
  LTEXT "" 1664 125 94 16 16 SS_ICON
  LTEXT "&Right:" 1685 145 96 30 8
  EDITTEXT 1686 178 94 30 12 ES_AUTOHSCROLL
  LTEXT "" 1687 208 94 8 12
  LTEXT "0.1 mm" 1688 216 96 34 8
  PUSHBUTTON "&Default Margins" 1090 172 139 73 14
END

# A typed margin that would leave no room on the paper.
STRING 727 "The margins would cover the whole paper. Enter smaller margins."
