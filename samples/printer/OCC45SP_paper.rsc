# The paper page of the document settings, its select-paper menu, the
# mixed-size settings dialog and the paper menus of the add dialogs.
STRING 6000 "Paper"
STRING 6006 "Select &Paper..."
STRING 6007 "&Mixed Sizes..."
STRING 6020 "Paper Source"
STRING 6021 "Auto Select"
STRING 6022 "Tray 1"
STRING 6023 "Tray 2"
STRING 6024 "Bypass Tray"
STRING 6025 "Tray 3"
STRING 6030 "Orientation"
STRING 6031 "Portrait"
STRING 6032 "Landscape"
STRING 6033 "Get Tray Information"
STRING 6034 "Number in Sequence"
STRING 6200 "Select Paper"
STRING 6040 "Transparency Separators"
STRING 6041 "Transparency Separator Tray"
STRING 6042 "Bypass Paper Type"
# The summary's labels: the other size of a mixed-size job, the tray, the
# trays of the covers and separators, the transparency separators and
# their automatic tray.
STRING 3038 "Mixed Sizes With"
STRING 3039 "Paper Source"
STRING 3040 "Front Cover Tray"
STRING 3041 "Back Cover Tray"
STRING 3042 "Separator Tray"
STRING 3043 "Transparency Separators"
STRING 3044 "Auto"
# The brackets around the detail of a size or type name.
STRING 35091 "()"
STRING 35092 "()"
# The summary on the left, what it opens and where the paper comes from.
DIALOG 6000 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Paper"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Paper source:" 6004 7 106 60 8
  COMBOBOX 6003 70 104 100 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Paper:" -1 7 7 100 8
  EDITTEXT 6001 7 18 170 62 ES_MULTILINE|ES_READONLY|WS_VSCROLL
  PUSHBUTTON "Select &Paper..." 6002 7 84 90 14
  PUSHBUTTON "&Mixed Sizes..." 6005 183 119 62 14
END

# The mixed-size settings dialog.
STRING 6100 "Mixed Paper Sizes"
STRING 6110 "Orientation of the Other Size"
STRING 6111 "Image Rotation"
STRING 6112 "Off"
STRING 6113 "Portrait Pages"
STRING 6114 "Landscape Pages"
STRING 6115 "All Pages"
STRING 6116 "The pages of the other size come out turned to the document's orientation."
STRING 6117 "The pages of the other size come out in their own orientation."
STRING 6118 "Mixed Sizes"
DIALOG 6100 0 0 260 150
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Mixed Paper Sizes"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "&Print mixed paper sizes" 6101 7 7 150 10
  LTEXT "Other size:" -1 7 24 60 8
  LTEXT "" 6102 70 24 100 8
  LTEXT "O&rientation of the other size:" 6104 7 40 120 8
  COMBOBOX 6103 130 38 80 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Image rotation:" 6106 7 58 120 8
  COMBOBOX 6105 130 56 80 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 6107 7 78 160 40
  LTEXT "" 6108 218 38 32 32
  DEFPUSHBUTTON "OK" 1 148 128 50 14
  PUSHBUTTON "Cancel" 2 203 128 50 14
END
