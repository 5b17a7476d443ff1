# The settings pictures of the pages: the bitmaps and icons that the
# bitmap-table controls and the plain pictures compose (see
# ui/pages/src/pictures/). Made by tools/pictures/make_pictures.py.
INCLUDE "ui-pictures.bitmaps.rsc"

# The font dialog of the stamp page: the texts whose fonts it sets, the
# font, size and style of the printed texts, and the button that takes the
# font over for the others.
DIALOG 536 0 0 262 196
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Fonts"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Printed texts:" 1579 7 7 160 8
  LISTBOX 1578 7 18 160 66 LBS_NOTIFY|LBS_USETABSTOPS|WS_VSCROLL|WS_BORDER
  AUTOCHECKBOX "Use its &own font" 1369 7 88 160 10
  LTEXT "Applies to:" 1609 174 7 80 8
  AUTOCHECKBOX "Header" 1603 174 18 80 10
  AUTOCHECKBOX "Footer" 1604 174 30 80 10
  AUTOCHECKBOX "Stamp" 1605 174 42 80 10
  AUTOCHECKBOX "Watermark" 1606 174 54 80 10
  AUTOCHECKBOX "Page number" 1607 174 66 80 10
  AUTOCHECKBOX "Date" 1608 174 78 80 10
  LTEXT "&Font:" 1610 7 106 50 8
  COMBOBOX 1581 60 104 130 120 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Size:" 1611 7 124 50 8
  COMBOBOX 1583 60 122 60 120 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "S&tyle:" 1612 7 142 50 8
  COMBOBOX 1587 60 140 60 120 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "&Bold" 1584 130 124 60 10
  AUTOCHECKBOX "Bold &Italic" 1585 130 142 60 10
  LTEXT "" 1613 7 160 180 8
  PUSHBUTTON "T&ake This Font" 1614 196 104 60 14
  DEFPUSHBUTTON "OK" 1 150 176 50 14
  PUSHBUTTON "Cancel" 2 206 176 50 14
END
