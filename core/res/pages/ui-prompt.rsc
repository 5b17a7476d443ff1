# The account prompt when a job goes out (the character ranges its fields
# take are with the other typed texts' in ui-kinds.rsc).
STRING 5192 "The job is not printed without its account information."
STRING 9279 "20,7E"

DIALOG 3550 0 0 236 166
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Account Information"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Sign in with" 3551 7 7 222 26
  AUTORADIOBUTTON "&Account" 3552 14 18 90 10 WS_GROUP|WS_TABSTOP
  AUTORADIOBUTTON "&Name and password" 3553 110 18 110 10
  LTEXT "&User ID:" 1299 7 42 70 8
  EDITTEXT 1343 80 40 149 12 ES_AUTOHSCROLL
  LTEXT "&Password:" 1300 7 60 70 8
  EDITTEXT 1347 80 58 149 12 ES_AUTOHSCROLL|ES_PASSWORD
  LTEXT "A&ccount ID:" 3522 7 78 70 8
  EDITTEXT 3523 80 76 149 12 ES_AUTOHSCROLL
  LTEXT "Na&me:" 3529 7 96 70 8
  EDITTEXT 3531 80 94 149 12 ES_AUTOHSCROLL
  LTEXT "Pass&word:" 3530 7 114 70 8
  EDITTEXT 3532 80 112 149 12 ES_AUTOHSCROLL|ES_PASSWORD
  DEFPUSHBUTTON "OK" 1092 60 144 52 14
  PUSHBUTTON "Cancel" 1091 118 144 52 14
  PUSHBUTTON "&Help" 1341 177 144 52 14
END

# The user-defined paper sizes of the accounting page: twenty slots, each a
# form of the printer with its size and a label.
STRING 372 "Width"
STRING 373 "Length"
STRING 374 "Label"
# Access keys of the width and length captions.
STRING 9214 "(&W)"
STRING 9213 "(&G)"
STRING 728 "The paper's margins leave no room on a paper of this size."
STRING 9254 "%sx%s mm"
STRING 9255 "%sx%s\""
STRING 9392 "%s %s is beyond its limit; it is set to %s."
STRING 9393 "The width is larger than the length. The two are exchanged."

DIALOG 514 0 0 260 196
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "User-Defined Paper Sizes"
  FONT 8 "MS Shell Dlg"
  LISTBOX 1286 7 7 246 80 LBS_NOTIFY|LBS_USETABSTOPS|WS_VSCROLL|WS_BORDER
  LTEXT "" 1275 7 96 120 8
  EDITTEXT 1010 7 106 60 12 ES_AUTOHSCROLL
  CONTROL "" 1029 "msctls_updown32" 0x0026 67 106 10 12
  LTEXT "" 1278 80 108 30 8
  LTEXT "" 1276 133 96 120 8
  EDITTEXT 1011 133 106 60 12 ES_AUTOHSCROLL
  CONTROL "" 1030 "msctls_updown32" 0x0026 193 106 10 12
  LTEXT "" 1279 206 108 30 8
  GROUPBOX "Unit" 65535 7 124 246 24
  AUTORADIOBUTTON "&Millimetres" 1565 14 134 90 10 WS_GROUP|WS_TABSTOP
  AUTORADIOBUTTON "&Inches" 1566 110 134 90 10
  LTEXT "&Label:" 1274 7 156 40 8
  EDITTEXT 1204 50 154 100 12 ES_AUTOHSCROLL
  PUSHBUTTON "&Defaults" 1304 7 176 60 14
  DEFPUSHBUTTON "OK" 1306 136 176 55 14
  PUSHBUTTON "Cancel" 1305 198 176 55 14
END


# What the outside accounting tool is asked for: the three items' names,
# the text before the characters each may hold, and for each its label and
# its longest length.
STRING 9263 "UserID"
STRING 9264 "AccountID"
STRING 9265 "Password"
STRING 9266 "Characters:"
STRING 9267 "User ID"
STRING 9268 "Account ID"
STRING 9269 "Password"
STRING 9270 "32"
STRING 9271 "32"
STRING 9272 "12"
