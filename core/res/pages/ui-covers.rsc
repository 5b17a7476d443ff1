# Covers and inserts, opened by the output button while the printer has
# covers of its own: the front cover (printed on or blank) and the back
# cover, each from its tray, blank inserts from their tray before the
# listed sheets (kept in ascending order), and what the document gets,
# one line each, in the summary at the foot.
DIALOG 3670 0 0 260 234
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Covers and Inserts"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Front cover:" 3672 7 9 70 8
  COMBOBOX 3673 80 7 173 80 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "&Print the first page on the front cover" 3674 80 23 173 10
  LTEXT "Front cover &tray:" 3675 7 40 70 8
  COMBOBOX 3676 80 38 173 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Back cover:" 3677 7 60 70 8
  COMBOBOX 3678 80 58 173 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Back cover t&ray:" 3679 7 76 70 8
  COMBOBOX 3680 80 74 173 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Inserts:" 3681 7 96 70 8
  COMBOBOX 3682 80 94 173 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Insert tr&ay:" 3683 7 112 70 8
  COMBOBOX 3684 80 110 173 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Insert &sheets before (numbers with commas):" 1631 7 130 246 8
  EDITTEXT 1632 7 141 246 12 ES_AUTOHSCROLL
  GROUPBOX "Summary" 3686 7 158 246 52
  LTEXT "" 3854 13 168 234 38 SS_NOPREFIX
  DEFPUSHBUTTON "OK" 1092 147 214 50 14
  PUSHBUTTON "Cancel" 2 203 214 50 14
END
# The cover summary: the document's own line begins with this heading once
# a cover or insert line follows it; this text stands for a printed cover.
STRING 5321 "Document: "
STRING 5320 "printed"
