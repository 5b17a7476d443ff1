# The binding page, a nested sheet of the paper page: the two binding
# margins (whole millimetres or tenths of an inch), and the fold with its
# two distances, shown for a single fold only.
STRING 2770 "Binding and Folding"
DIALOG 2770 0 0 252 120
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Binding and Folding"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Binding margins" 65535 7 7 238 44
  LTEXT "&Inner margin:" 2774 14 21 70 8
  EDITTEXT 2775 90 19 40 12 ES_AUTOHSCROLL
  LTEXT "O&uter margin:" 2776 14 35 70 8
  EDITTEXT 2777 90 33 40 12 ES_AUTOHSCROLL
  GROUPBOX "Folding" 65535 7 56 238 58
  LTEXT "&Fold:" 2779 14 70 70 8
  COMBOBOX 2780 90 68 100 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "F&irst fold distance:" 2771 14 86 74 8
  EDITTEXT 2781 90 84 40 12 ES_AUTOHSCROLL
  LTEXT "(0-50)" 2785 134 86 40 8
  LTEXT "&Second fold distance:" 2772 14 100 74 8
  EDITTEXT 2782 90 98 40 12 ES_AUTOHSCROLL
  LTEXT "(0-50)" 2784 134 100 40 8
END
