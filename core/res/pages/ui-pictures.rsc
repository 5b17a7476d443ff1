# The settings pictures of the pages: the bitmaps and icons that the
# bitmap-table controls and the plain pictures compose (see
# ui/pages/src/pictures/). Made by tools/pictures/make_pictures.py.
INCLUDE "ui-pictures.bitmaps.rsc"

# The font dialog of the stamp page: the printed texts (each printed or
# not, at one of the six places of the sheet), the font, size, style and
# colour they are printed in, and the button that takes the font over for
# the others. OK is the framework's button 1092.
DIALOG 536 0 0 262 214
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Fonts"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Printed texts:" 1579 7 7 160 8
  LISTBOX 1578 7 18 160 66 LBS_NOTIFY|LBS_USETABSTOPS|WS_VSCROLL|WS_BORDER
  AUTOCHECKBOX "P&rint this text" 1369 7 88 160 10
  GROUPBOX "Position" 1609 174 7 82 110
  LTEXT "Place on the sheet:" 1612 180 18 72 8
  LTEXT "Top" 1610 180 30 70 8
  AUTORADIOBUTTON "Left" 1603 180 40 70 10 WS_GROUP
  AUTORADIOBUTTON "Centre" 1604 180 50 70 10
  AUTORADIOBUTTON "Right" 1605 180 60 70 10
  LTEXT "Bottom" 1611 180 72 70 8
  AUTORADIOBUTTON "Left" 1606 180 82 70 10
  AUTORADIOBUTTON "Centre" 1607 180 92 70 10
  AUTORADIOBUTTON "Right" 1608 180 102 70 10
  LTEXT "" 1613 7 102 160 8
  LTEXT "&Font:" 65535 7 124 50 8
  COMBOBOX 1581 60 122 130 120 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Size:" 65535 7 142 50 8
  COMBOBOX 1583 60 140 60 120 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Colour:" 65535 7 160 50 8
  COMBOBOX 1587 60 158 60 120 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "&Bold" 1584 130 140 90 13
  AUTOCHECKBOX "Bold &Italic" 1585 130 158 90 13
  PUSHBUTTON "T&ake This Font" 1614 196 122 60 14
  DEFPUSHBUTTON "OK" 1092 150 194 50 14
  PUSHBUTTON "Cancel" 2 206 194 50 14
END
