# The image page of the document settings and the dialogs it opens:
# header and footer, image settings, toner density, margin shift.
STRING 9000 "Image"
STRING 9030 "&Header and Footer..."
STRING 9031 "Image &Settings..."
STRING 9032 "&Toner Density..."
STRING 9033 "&Margin Shift..."
STRING 9040 "Print Position Shift"
STRING 9041 "Off"
STRING 9042 "On"
STRING 9043 "Position"
STRING 9044 "Standard"
STRING 9045 "Adjust"
STRING 9046 "Left/right"
STRING 9047 "Up/down"
STRING 9050 "Image Type"
STRING 9051 "Standard"
STRING 9052 "Photo"
STRING 9053 "Presentation"
STRING 9054 "Web"
STRING 9055 "CAD"
STRING 9056 "POP"
STRING 9057 "Quality"
STRING 9058 "Standard"
STRING 9059 "High speed"
STRING 9060 "High resolution"
STRING 9061 "High quality"
STRING 9062 "Half speed"
STRING 9063 "Graphics"
STRING 9064 "General"
STRING 9065 "Expert"
STRING 9066 "RGB correction"
STRING 9067 "Perceptual"
STRING 9068 "Saturation"
STRING 9069 "Relative colorimetric"
STRING 9070 "Absolute colorimetric"
STRING 9071 "CMYK correction"
STRING 9072 "Standard"
STRING 9073 "Vivid"
STRING 9074 "Press"
STRING 9075 "Adjustment"
STRING 9076 "Recommended"
STRING 9077 "System colour management"
STRING 9078 "Printer colour management"
STRING 9079 "Complementary colours"
STRING 9100 "Header and Footer"
STRING 9120 "Printed Items"
STRING 9121 "Date"
STRING 9122 "Time"
STRING 9123 "Page number"
STRING 9124 "User name"
STRING 9125 "Printing"
STRING 9126 "Position"
STRING 9127 "Font"
STRING 9128 "Size"
STRING 9130 "Do not print"
STRING 9131 "Print"
STRING 9132 "Page n of m"
STRING 9133 "&Bold"
STRING 9134 "&Italic"
STRING 9135 "Colour"
STRING 9136 "Black"
STRING 9137 "Red"
STRING 9138 "Orange"
STRING 9139 "Yellow"
STRING 9140 "Green"
STRING 9141 "Blue"
STRING 9142 "Purple"
STRING 9150 "Image Settings"
STRING 9168 "Sample"
STRING 9169 "Adjust"
STRING 9170 "The whole page"
STRING 9171 "Each element type"
STRING 9172 "Element"
STRING 9173 "Photographs"
STRING 9174 "Text"
STRING 9175 "Graphics"
STRING 9176 "Lightness"
STRING 9177 "Contrast"
STRING 9178 "Saturation"
STRING 9200 "Toner Density"
STRING 9213 "Toner"
STRING 9214 "Cyan"
STRING 9215 "Magenta"
STRING 9216 "Yellow"
STRING 9217 "Black"
STRING 9244 "Low density"
STRING 9245 "Middle density"
STRING 9246 "High density"
STRING 9250 "Margin Shift"
STRING 9257 "Margin Shift"
STRING 9260 "No shift"
STRING 9261 "Portrait, left edge"
STRING 9262 "Portrait, right edge"
STRING 9263 "Portrait, top edge"
STRING 9264 "Portrait, bottom edge"
STRING 9265 "Landscape, left edge"
STRING 9266 "Landscape, right edge"
STRING 9267 "Landscape, top edge"
STRING 9268 "Landscape, bottom edge"
STRING 20521 "Top left"
STRING 20522 "Top centre"
STRING 20523 "Top right"
STRING 20524 "Bottom left"
STRING 20525 "Bottom centre"
STRING 20526 "Bottom right"
STRING 20540 "Liberation Sans"
STRING 20555 "Liberation Sans"
# The image page.
DIALOG 9000 0 0 278 148
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Image"
  FONT 8 "MS Shell Dlg"
  EDITTEXT 9001 7 7 128 22 ES_MULTILINE|ES_READONLY
  AUTOCHECKBOX "&Shift the print position" 9002 7 33 128 10
  LTEXT "&Position:" 9004 7 48 62 8
  COMBOBOX 9003 70 46 65 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Left/right:" 9006 7 64 45 8
  EDITTEXT 9005 55 62 40 12
  CONTROL "" 9007 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 95 62 10 12
  LTEXT "Up/down:" 9009 7 80 45 8
  EDITTEXT 9008 55 78 40 12
  CONTROL "" 9010 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 95 78 10 12
  LTEXT "" 9011 142 7 34 30
  LTEXT "Image &type:" 9013 182 7 88 8
  COMBOBOX 9012 182 17 88 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Quality:" 9015 142 40 52 8
  COMBOBOX 9014 195 38 75 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Graphics:" 9017 142 55 52 8
  COMBOBOX 9016 195 53 75 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Adjustment:" 9023 142 70 52 8
  COMBOBOX 9022 195 68 75 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "RGB:" 9019 142 85 60 8
  LISTBOX 9018 142 94 60 14 WS_VSCROLL|WS_BORDER
  LTEXT "CMYK:" 9021 207 85 63 8
  LISTBOX 9020 207 94 63 14 WS_VSCROLL|WS_BORDER
  LTEXT "&Brightness:" 49011 7 96 45 8
  EDITTEXT 49010 55 94 40 12
  CONTROL "" 49012 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 95 94 10 12
  PUSHBUTTON "&Header and Footer..." 9024 7 114 128 14
  PUSHBUTTON "Image &Settings..." 9025 142 114 128 14
  PUSHBUTTON "&Toner Density..." 9026 7 130 128 14
  PUSHBUTTON "&Margin Shift..." 9027 142 130 128 14
END
# The header and footer dialog: a double click on an item switches how
# it prints.
DIALOG 9100 0 0 300 170
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Header and Footer"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Printed items:" 9110 7 7 120 8
  LISTBOX 9101 7 17 286 60 LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY|WS_VSCROLL|WS_BORDER|WS_TABSTOP
  LTEXT "&Font:" 9103 7 86 40 8
  COMBOBOX 9102 50 84 130 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Si&ze:" 9105 7 103 40 8
  COMBOBOX 9104 50 101 40 60 CBS_DROPDOWN|WS_VSCROLL
  AUTOCHECKBOX "Bold" 9106 100 102 40 10
  AUTOCHECKBOX "Italic" 9107 145 102 40 10
  LTEXT "&Colour:" 9109 7 120 40 8
  COMBOBOX 9108 50 118 90 80 CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS|WS_VSCROLL
  DEFPUSHBUTTON "OK" 1 189 149 50 14
  PUSHBUTTON "Cancel" 2 243 149 50 14
END
# The image settings dialog: the sample page beside the settings.
DIALOG 9150 0 0 240 150
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Image Settings"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 9151 7 7 66 82
  LTEXT "&Adjust:" 9153 80 7 100 8
  COMBOBOX 9152 80 17 110 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Element:" 9164 80 35 100 8
  COMBOBOX 9163 80 45 110 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Lightness:" 9155 80 66 50 8
  EDITTEXT 9154 135 64 35 12
  CONTROL "" 9156 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 170 64 10 12
  LTEXT "&Contrast:" 9158 80 82 50 8
  EDITTEXT 9157 135 80 35 12
  CONTROL "" 9159 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 170 80 10 12
  LTEXT "&Saturation:" 9166 80 98 50 8
  EDITTEXT 9165 135 96 35 12
  CONTROL "" 9167 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 170 96 10 12
  DEFPUSHBUTTON "OK" 1 130 129 50 14
  PUSHBUTTON "Cancel" 2 184 129 50 14
END
# The toner density dialog: the indicator's cells stand where its 21
# items are.
DIALOG 9200 0 0 240 130
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Toner Density"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 9201 7 7 112 52
  LTEXT "" 9220 9 10 14 14
  LTEXT "" 9221 24 10 14 14
  LTEXT "" 9222 39 10 14 14
  LTEXT "" 9223 54 10 14 14
  LTEXT "" 9224 69 10 14 14
  LTEXT "" 9225 84 10 14 14
  LTEXT "" 9226 99 10 14 14
  LTEXT "" 9227 9 26 14 14
  LTEXT "" 9228 24 26 14 14
  LTEXT "" 9229 39 26 14 14
  LTEXT "" 9230 54 26 14 14
  LTEXT "" 9231 69 26 14 14
  LTEXT "" 9232 84 26 14 14
  LTEXT "" 9233 99 26 14 14
  LTEXT "" 9234 9 42 14 14
  LTEXT "" 9235 24 42 14 14
  LTEXT "" 9236 39 42 14 14
  LTEXT "" 9237 54 42 14 14
  LTEXT "" 9238 69 42 14 14
  LTEXT "" 9239 84 42 14 14
  LTEXT "" 9240 99 42 14 14
  LTEXT "&Toner:" 9203 128 7 100 8
  COMBOBOX 9202 128 17 100 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Low:" 9205 128 36 62 8
  EDITTEXT 9204 192 34 28 12
  CONTROL "" 9206 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 220 34 10 12
  LTEXT "&Middle:" 9208 128 52 62 8
  EDITTEXT 9207 192 50 28 12
  CONTROL "" 9209 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 220 50 10 12
  LTEXT "&High:" 9211 128 68 62 8
  EDITTEXT 9210 192 66 28 12
  CONTROL "" 9212 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 220 66 10 12
  LTEXT "Light" -1 7 62 40 8
  LTEXT "Dark" -1 100 62 19 8
  DEFPUSHBUTTON "OK" 1 128 109 50 14
  PUSHBUTTON "Cancel" 2 182 109 50 14
END
# The margin shift dialog: a click on a picture takes the next position.
DIALOG 9250 0 0 240 120
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Margin Shift"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 9251 7 7 34 34
  LTEXT "" 9252 46 7 34 34
  LTEXT "&Shift to:" 9254 90 7 140 8
  COMBOBOX 9253 90 17 140 100 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Turned pages:" 9256 90 37 140 8
  COMBOBOX 9255 90 47 140 60 CBS_DROPDOWNLIST|WS_VSCROLL
  DEFPUSHBUTTON "OK" 1 130 99 50 14
  PUSHBUTTON "Cancel" 2 184 99 50 14
END
# The pictures (pictures/extras2/make_pictures.py draws them).
BITMAP 9160 "pictures/extras2/9160.bmp"
BITMAP 13423 "pictures/extras2/13423.bmp"
BITMAP 13424 "pictures/extras2/13424.bmp"
BITMAP 13425 "pictures/extras2/13425.bmp"
BITMAP 13426 "pictures/extras2/13426.bmp"
BITMAP 13427 "pictures/extras2/13427.bmp"
BITMAP 13428 "pictures/extras2/13428.bmp"
BITMAP 13429 "pictures/extras2/13429.bmp"
BITMAP 13430 "pictures/extras2/13430.bmp"
BITMAP 13431 "pictures/extras2/13431.bmp"
BITMAP 13432 "pictures/extras2/13432.bmp"
BITMAP 13433 "pictures/extras2/13433.bmp"
BITMAP 13434 "pictures/extras2/13434.bmp"
BITMAP 13435 "pictures/extras2/13435.bmp"
BITMAP 13436 "pictures/extras2/13436.bmp"
BITMAP 13437 "pictures/extras2/13437.bmp"
BITMAP 13438 "pictures/extras2/13438.bmp"
BITMAP 13439 "pictures/extras2/13439.bmp"
BITMAP 59026 "pictures/extras2/59026.bmp"
BITMAP 59027 "pictures/extras2/59027.bmp"
BITMAP 59028 "pictures/extras2/59028.bmp"
BITMAP 59029 "pictures/extras2/59029.bmp"
BITMAP 59030 "pictures/extras2/59030.bmp"
BITMAP 59031 "pictures/extras2/59031.bmp"
BITMAP 59032 "pictures/extras2/59032.bmp"
BITMAP 59033 "pictures/extras2/59033.bmp"
BITMAP 59034 "pictures/extras2/59034.bmp"
BITMAP 59035 "pictures/extras2/59035.bmp"
BITMAP 59036 "pictures/extras2/59036.bmp"
BITMAP 59037 "pictures/extras2/59037.bmp"
BITMAP 59038 "pictures/extras2/59038.bmp"
BITMAP 59039 "pictures/extras2/59039.bmp"
BITMAP 59040 "pictures/extras2/59040.bmp"
BITMAP 59041 "pictures/extras2/59041.bmp"
BITMAP 59042 "pictures/extras2/59042.bmp"
BITMAP 59043 "pictures/extras2/59043.bmp"
BITMAP 59044 "pictures/extras2/59044.bmp"
BITMAP 59045 "pictures/extras2/59045.bmp"
BITMAP 59046 "pictures/extras2/59046.bmp"
BITMAP 59047 "pictures/extras2/59047.bmp"
BITMAP 59048 "pictures/extras2/59048.bmp"
BITMAP 59049 "pictures/extras2/59049.bmp"
BITMAP 59050 "pictures/extras2/59050.bmp"
BITMAP 59051 "pictures/extras2/59051.bmp"
BITMAP 59052 "pictures/extras2/59052.bmp"
BITMAP 59053 "pictures/extras2/59053.bmp"
BITMAP 59054 "pictures/extras2/59054.bmp"
BITMAP 59055 "pictures/extras2/59055.bmp"
BITMAP 59060 "pictures/extras2/59060.bmp"
BITMAP 59061 "pictures/extras2/59061.bmp"
BITMAP 59062 "pictures/extras2/59062.bmp"
BITMAP 59063 "pictures/extras2/59063.bmp"
BITMAP 59064 "pictures/extras2/59064.bmp"
BITMAP 59065 "pictures/extras2/59065.bmp"
BITMAP 59066 "pictures/extras2/59066.bmp"
BITMAP 59067 "pictures/extras2/59067.bmp"
BITMAP 59068 "pictures/extras2/59068.bmp"
BITMAP 59069 "pictures/extras2/59069.bmp"
BITMAP 59070 "pictures/extras2/59070.bmp"
BITMAP 59071 "pictures/extras2/59071.bmp"
BITMAP 59072 "pictures/extras2/59072.bmp"
BITMAP 59073 "pictures/extras2/59073.bmp"
BITMAP 59074 "pictures/extras2/59074.bmp"
BITMAP 59075 "pictures/extras2/59075.bmp"
BITMAP 59076 "pictures/extras2/59076.bmp"
BITMAP 59077 "pictures/extras2/59077.bmp"
BITMAP 59078 "pictures/extras2/59078.bmp"
BITMAP 59079 "pictures/extras2/59079.bmp"
BITMAP 59080 "pictures/extras2/59080.bmp"
