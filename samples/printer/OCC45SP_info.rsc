# The printer page of the document settings: the paper menu, the printer's
# own information and the ways to its web page and status program.
STRING 6500 "Printer"
STRING 6521 "Transparency Separators"
STRING 6522 "Mixed Paper Sizes"
STRING 6523 "Separators and Covers"
STRING 6524 "Printer's &Web Page"
STRING 6525 "Printer Status"
STRING 6530 "Paper Source"
STRING 6531 "&Printer communication"
STRING 6532 "Printer Address"
STRING 6533 "Memory"
# The custom size's menu text takes the width and the length in mm.
STRING 6535 "Paper Feeders"
STRING 6537 "Fax Module"
STRING 6538 "High-Capacity Stacker"
STRING 6534 "Custom Size (%s x %s mm)"
# The feed edges of a tray's paper, and the brackets that paper names
# carry details in.
STRING 6550 "Long Edge Feed"
STRING 6551 "Short Edge Feed"
STRING 6552 "()"
STRING 6553 "()"
BITMAP 6540 "pictures/printer_link.bmp"
DIALOG 6500 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Printer"
  FONT 8 "MS Shell Dlg"
  PUSHBUTTON "Select &Paper..." 6002 7 7 90 14
  AUTOCHECKBOX "&Printer communication" 6502 7 28 120 10
  LTEXT "Printer &address:" 6504 7 44 70 8
  EDITTEXT 6503 80 42 72 12 ES_AUTOHSCROLL
  PUSHBUTTON "&Get Printer Information" 9731 156 41 92 14
  LTEXT "&Memory:" 6507 7 62 70 8
  COMBOBOX 6506 80 60 100 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Paper &feeders:" 6509 7 80 70 8
  COMBOBOX 6508 80 78 100 60 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "Fa&x module" 6510 7 96 80 10
  AUTOCHECKBOX "High-capacity &stacker" 6511 90 96 100 10
  PUSHBUTTON "Printer's &Web Page" 6512 7 116 90 14
  LTEXT "" 6513 104 115 16 16
END
