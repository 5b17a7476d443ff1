# The colour adjustments: the nested page of the quality page with every
# adjustment, the bars beside its sliders, the texts at the ends of the
# quality page's own sliders; and the finishing position page of the paper
# page.

STRING 3453 "Colour Adjustments"
STRING 3454 "Finishing Position"
STRING 9640 "Darker"
STRING 9641 "Lighter"
STRING 9642 "Less"
STRING 9643 "More"

# Drawn by tools/pictures/make_pictures.py: a grey ramp, grey to orange,
# and two tones that part from mid grey.
BITMAP 5138 "ui-adjust/b5138.bmp"
BITMAP 5139 "ui-adjust/b5139.bmp"
BITMAP 5140 "ui-adjust/b5140.bmp"

# The adjustments: one set for all objects or one for each kind of object
# (the list says whose set the rows show); each row a bar, a slider and a
# number with its up-down control.
DIALOG 3453 0 0 252 150
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Colour Adjustments"
  FONT 8 "MS Shell Dlg"
  AUTORADIOBUTTON "&One setting for all objects" 1311 7 7 230 10 WS_GROUP
  AUTORADIOBUTTON "&Separate settings for text, graphics and images" 1317 7 19 230 10
  LTEXT "Ad&justed objects:" 65535 7 36 70 8
  LISTBOX 1098 7 46 70 36 LBS_NOTIFY|WS_VSCROLL|WS_BORDER
  LTEXT "" 1282 7 90 64 30
  LTEXT "&Brightness:" 65535 86 36 60 8
  LTEXT "" 1100 86 46 100 6
  CONTROL "" 1097 "msctls_trackbar32" 0x0000 86 53 100 14
  EDITTEXT 1094 192 54 30 12 ES_AUTOHSCROLL
  CONTROL "" 3531 "msctls_updown32" 0x0026 222 54 10 12
  LTEXT "S&aturation:" 65535 86 72 60 8
  LTEXT "" 1102 86 82 100 6
  CONTROL "" 1101 "msctls_trackbar32" 0x0000 86 89 100 14
  EDITTEXT 1099 192 90 30 12 ES_AUTOHSCROLL
  CONTROL "" 3533 "msctls_updown32" 0x0026 222 90 10 12
  LTEXT "&Contrast:" 65535 86 108 60 8
  LTEXT "" 1110 86 118 100 6
  CONTROL "" 1104 "msctls_trackbar32" 0x0000 86 125 100 14
  EDITTEXT 1103 192 126 30 12 ES_AUTOHSCROLL
  CONTROL "" 3532 "msctls_updown32" 0x0026 222 126 10 12
END

# The finishing position and, with a position chosen, how the image is
# shifted for it.
DIALOG 3454 0 0 252 100
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Finishing Position"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Position:" 1196 7 9 72 8
  COMBOBOX 1197 82 7 120 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Binding edge:" 1195 7 27 72 8
  COMBOBOX 1198 82 25 120 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Position:" 65535 7 47 60 8
  LTEXT "" 1199 7 60 32 32 SS_ICON
  LTEXT "Image shift:" 65535 80 47 60 8
  LTEXT "" 1205 80 60 32 32 SS_ICON
END
