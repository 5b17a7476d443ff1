# The dialogs of the paper dialog's tray buttons: the bypass tray and the
# paper source, each opened after its tray was offered, and the separator
# sheet numbers that the output options button opens on some sheets.
DIALOG 3460 0 0 220 76
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Bypass Tray"
  FONT 8 "MS Shell Dlg"
  LTEXT "Load the paper face down in the bypass tray." 65535 7 7 206 10
  LTEXT "Paper &tray:" 1015 7 28 70 8
  COMBOBOX 1016 80 26 133 120 CBS_DROPDOWNLIST|WS_VSCROLL
  DEFPUSHBUTTON "OK" 1092 107 54 50 14
  PUSHBUTTON "Cancel" 2 163 54 50 14
END

DIALOG 3490 0 0 220 76
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Paper Source"
  FONT 8 "MS Shell Dlg"
  LTEXT "Choose the tray the printer feeds this paper from." 65535 7 7 206 10
  LTEXT "Paper &tray:" 1015 7 28 70 8
  COMBOBOX 1016 80 26 133 120 CBS_DROPDOWNLIST|WS_VSCROLL
  DEFPUSHBUTTON "OK" 1092 107 54 50 14
  PUSHBUTTON "Cancel" 2 163 54 50 14
END

# The separator sheets: up to 20 sheet numbers with commas between them
# (dialog 3670 of ui-covers.rsc keeps them sorted, as insert pages).
STRING 9015 "Separator &sheets (numbers with commas):"
STRING 4730 "Enter sheet numbers within the range the printer allows, separated by commas, for example 3,10,25."
STRING 4731 "A sheet number is given twice. Enter each number once."
STRING 4732 "At most 20 sheet numbers can be given."
DIALOG 867 0 0 230 76
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Separator Sheets"
  FONT 8 "MS Shell Dlg"
  LTEXT "Separator &sheets (numbers with commas):" 1631 7 9 216 8
  EDITTEXT 1632 7 22 216 12 ES_AUTOHSCROLL
  DEFPUSHBUTTON "OK" 1092 117 54 50 14
  PUSHBUTTON "Cancel" 2 173 54 50 14
END
