# A device address typed that is none: what the address field takes.
STRING 7801 "The printer's address must be a host name, an IPv4 address or an IPv6 address in brackets, with an optional port (for example printer.example.com or 192.0.2.10:8080)."

# Device page 6: the installed options with the printer's picture, the
# paper, feed, media type and colour each tray holds (as the printer
# reports them), the printer's address and its status link.
DIALOG 503 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Device Options"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Installable options:" 65535 7 6 120 8
  LISTBOX 1046 7 16 150 72 LBS_NOTIFY|LBS_USETABSTOPS|WS_VSCROLL|WS_BORDER
  LTEXT "&Setting:" 65535 165 16 80 8
  COMBOBOX 3742 165 26 80 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 1310 165 44 56 44
  LTEXT "&Trays:" 65535 7 93 60 8
  LISTBOX 1739 7 103 60 76 LBS_NOTIFY|WS_VSCROLL|WS_BORDER
  LTEXT "&Paper size:" 65535 73 105 56 8
  COMBOBOX 1743 132 103 113 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Feed:" 65535 73 118 56 8
  COMBOBOX 1744 132 116 113 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Media type:" 65535 73 131 56 8
  COMBOBOX 1741 132 129 113 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Type name:" 1748 73 144 56 8
  EDITTEXT 1752 132 142 113 12 ES_AUTOHSCROLL|ES_READONLY
  LTEXT "&Colour:" 65535 73 157 56 8
  COMBOBOX 5055 132 155 113 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Colour name:" 65535 73 170 56 8
  EDITTEXT 5056 132 168 113 12 ES_AUTOHSCROLL|ES_READONLY
  LTEXT "Printer &address:" 1751 7 188 80 8
  EDITTEXT 1750 92 186 153 12 ES_AUTOHSCROLL
  AUTOCHECKBOX "Show printer &status" 1753 7 204 120 10
  PUSHBUTTON "&Get Device Information" 1749 135 202 110 14
END
