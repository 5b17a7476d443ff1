# Page 13's tab margin shift: the template or Custom, and the amount that
# only Custom lets the user type, in the sheet's unit.
DIALOG 3820 0 0 200 84
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Tab Margin Shift"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Tab margin shift:" 3821 7 10 70 8
  COMBOBOX 4835 80 8 113 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Shift &amount" 3828 7 32 186 8
  EDITTEXT 3826 80 44 50 12 ES_AUTOHSCROLL
  CONTROL "" 3827 "msctls_updown32" 0x0026 130 44 10 12
  DEFPUSHBUTTON "OK" 1092 87 64 50 14
  PUSHBUTTON "Cancel" 2 143 64 50 14
END
