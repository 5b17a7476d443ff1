# The status program's own resources: the status window and its panels,
# the About box, the string table, the printer pictures and the icon.

ICON 128 "pictures/i128.ico"
BITMAP 142 "pictures/b142.bmp"
BITMAP 143 "pictures/b143.bmp"
BITMAP 144 "pictures/b144.bmp"
# The level pictures of the paper list (137-141) and of the black, cyan,
# magenta and yellow toners (156-179, six levels each).
BITMAP 137 "pictures/b137.bmp"
BITMAP 138 "pictures/b138.bmp"
BITMAP 139 "pictures/b139.bmp"
BITMAP 140 "pictures/b140.bmp"
BITMAP 141 "pictures/b141.bmp"
BITMAP 156 "pictures/b156.bmp"
BITMAP 157 "pictures/b157.bmp"
BITMAP 158 "pictures/b158.bmp"
BITMAP 159 "pictures/b159.bmp"
BITMAP 160 "pictures/b160.bmp"
BITMAP 161 "pictures/b161.bmp"
BITMAP 162 "pictures/b162.bmp"
BITMAP 163 "pictures/b163.bmp"
BITMAP 164 "pictures/b164.bmp"
BITMAP 165 "pictures/b165.bmp"
BITMAP 166 "pictures/b166.bmp"
BITMAP 167 "pictures/b167.bmp"
BITMAP 168 "pictures/b168.bmp"
BITMAP 169 "pictures/b169.bmp"
BITMAP 170 "pictures/b170.bmp"
BITMAP 171 "pictures/b171.bmp"
BITMAP 172 "pictures/b172.bmp"
BITMAP 173 "pictures/b173.bmp"
BITMAP 174 "pictures/b174.bmp"
BITMAP 175 "pictures/b175.bmp"
BITMAP 176 "pictures/b176.bmp"
BITMAP 177 "pictures/b177.bmp"
BITMAP 178 "pictures/b178.bmp"
BITMAP 179 "pictures/b179.bmp"

# About box.
DIALOG 100 0 0 235 55
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "About statmon"
  FONT 9 "MS Shell Dlg"
  LTEXT "statmon Version 1.0" 65535 40 17 119 8 SS_NOPREFIX
  DEFPUSHBUTTON "OK" IDOK 178 7 50 14 WS_GROUP
END

# The status window: placeholders where the panels go.
DIALOG 102 0 0 403 282
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  EXSTYLE WS_EX_APPWINDOW|WS_EX_CONTROLPARENT
  CAPTION "Printer Status"
  FONT 9 "MS Shell Dlg"
  LTEXT "" 1029 8 1 302 89
  LTEXT "" 1027 311 1 86 89
  LTEXT "" 1046 8 89 389 13
  LTEXT "" 1009 13 104 95 11
  LTEXT "" 1025 8 116 389 138
  LTEXT "" 1044 8 257 389 21
END

# Preferences page.
DIALOG 146 0 0 389 138
  STYLE DS_CONTROL|WS_CHILD
  FONT 9 "MS Shell Dlg"
  LTEXT "" 1023 12 14 80 8
  COMBOBOX 1018 96 12 150 80 CBS_DROPDOWNLIST|CBS_SORT|WS_VSCROLL|WS_TABSTOP
  GROUPBOX "" 1024 8 36 240 40
  LTEXT "" 1047 14 54 60 8
  EDITTEXT 1020 78 52 24 12 ES_NUMBER|ES_AUTOHSCROLL
  CONTROL "" 1021 "msctls_updown32" 0x0026 102 52 10 12
END

# Job list page.
DIALOG 147 0 0 389 138
  STYLE DS_CONTROL|WS_CHILD
  FONT 9 "MS Shell Dlg"
  CONTROL "" 1017 "SysListView32" 0x0409 0 0 389 138 WS_BORDER|WS_TABSTOP
END

# Refresh-interval group (the 1.0.0 layout).
DIALOG 149 0 0 86 89
  STYLE DS_CONTROL|WS_CHILD
  FONT 9 "MS Shell Dlg"
  GROUPBOX "" 1012 1 2 84 84
  EDITTEXT 1003 8 20 24 12 ES_NUMBER|ES_AUTOHSCROLL
  CONTROL "" 1002 "msctls_updown32" 0x0026 32 20 10 12
  LTEXT "" 1013 44 22 40 8
  PUSHBUTTON "" 1004 8 62 70 14
END

# Alert panel: the printer picture, its state and the alerts.
DIALOG 150 0 0 302 89
  STYLE DS_CONTROL|WS_CHILD
  FONT 9 "MS Shell Dlg"
  GROUPBOX "" 1010 2 2 298 84
  LTEXT "" 1014 8 14 47 47
  LTEXT "" 1011 60 14 236 10
  EDITTEXT 1006 60 28 236 54 ES_MULTILINE|ES_READONLY|ES_AUTOVSCROLL|WS_VSCROLL
END

# Job notification popup. The labels and values are placed for the
# window's own font: the longest label on one line beside the picture, the
# completion time on two.
DIALOG 151 0 0 281 107
  STYLE DS_MODALFRAME|DS_CENTER|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Job Notification"
  FONT 9 "MS Shell Dlg"
  RTEXT "" 1031 88 3 46 8
  RTEXT "" 1032 88 22 46 8
  RTEXT "" 1033 62 42 72 8
  RTEXT "" 1034 101 65 33 8
  LTEXT "" 1036 139 3 138 8
  LTEXT "" 1037 139 22 138 8
  LTEXT "" 1038 139 42 138 17
  LTEXT "" 1039 139 65 138 8
  PUSHBUTTON "" 1042 14 89 50 14
  PUSHBUTTON "" 1040 102 89 50 14
  PUSHBUTTON "" 1041 179 88 50 14
  LTEXT "" 1043 16 19 20 20
END

# Button bar.
DIALOG 153 0 0 392 22
  STYLE DS_CONTROL|WS_CHILD
  FONT 9 "MS Shell Dlg"
  PUSHBUTTON "" 1008 0 3 61 14
  PUSHBUTTON "" 1026 66 3 60 14
  PUSHBUTTON "" 1007 261 3 60 14
  PUSHBUTTON "" 1015 328 3 60 14
END

# Tab bar.
DIALOG 154 0 0 474 18
  STYLE DS_CONTROL|WS_CHILD
  FONT 9 "MS Shell Dlg"
  CONTROL "" 1005 "SysTabControl32" 0x0000 0 0 389 16 WS_TABSTOP
END

STRING 101 "about statmon"
STRING 121 "Printer Status"
STRING 122 "Refresh Interval"
STRING 123 "Refresh Now"
STRING 124 "Close"
STRING 125 "Help"
STRING 126 "Minute(s)"
STRING 127 "Active Jobs"
STRING 128 "Completed Jobs"
STRING 129 "Paper Status"
STRING 130 "Job Name"
STRING 131 "Owner"
STRING 132 "Status"
STRING 133 "Type"
STRING 135 "Submission Time"
STRING 136 "Completion Time"
STRING 137 "Paper Tray"
STRING 138 "Paper Stock"
STRING 139 "Paper Level"
STRING 153 "    Ready to Print"
STRING 154 "    Printer not Ready"
STRING 155 "    Waiting for Printer data coming..."
STRING 156 "    The Printer status information is not available"
STRING 159 "Version:"
STRING 162 "This application only runs with Vantrel printer drivers."
STRING 163 "Can not find the driver: "
STRING 164 "Printer Status is not available at this time."
STRING 165 "Can not find the information about the driver."
STRING 166 "1.0.0;1.1.0;1.1.1"
STRING 167 "Version"
STRING 168 "This OS is not supported."
STRING 169 "OS Check"
STRING 170 "Toner Color"
STRING 171 "Toner Level"
STRING 172 "Toner Status"
STRING 173 "Preferences"
STRING 179 "Delete Job"
STRING 180 "Office Colour MFP C45 PCL XL;Office Colour MFP C45N PCL XL;Office Colour MFP C55 PCL XL"
STRING 185 "Deleted"
STRING 188 "Refresh"
STRING 189 "100% - Full"
STRING 190 "0% - Empty"
STRING 191 "Unknown"
STRING 192 "Some remaining"
STRING 196 "Job Notification:"
STRING 197 "Refresh Interval"
STRING 198 "   Minute(s):"
STRING 175 "None"
STRING 176 "When Jobs Have Printed"
STRING 177 "When Jobs Have Failed"
STRING 178 "When Jobs Have Printed or Failed"
STRING 181 "Document:"
STRING 182 "Status:"
STRING 183 "Completion Time:"
STRING 184 "Printer:"
STRING 186 "Job Notification"
STRING 195 "Status..."
