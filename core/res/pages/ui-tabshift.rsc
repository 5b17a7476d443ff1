# Page 13's tab margin shift: the template or Custom, and the amount that
# only Custom lets the user type, in the sheet's unit; beside them the tab
# stock and the page moved towards its tabs.
DIALOG 3820 0 0 246 96
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Tab Margin Shift"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Template:" 3821 7 10 72 8
  COMBOBOX 4835 80 8 86 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Shift &amount" 3828 7 32 150 8
  EDITTEXT 3826 70 44 50 12 ES_AUTOHSCROLL
  CONTROL "" 3827 "msctls_updown32" 0x0026 120 44 10 12
  LTEXT "" 3829 170 8 32 42
  LTEXT "" 4833 206 8 32 42
  DEFPUSHBUTTON "OK" 1092 133 76 50 14
  PUSHBUTTON "Cancel" 2 189 76 50 14
END
