# Booklet trimming, separator sheets, colour profiles, accounting and the
# user details asked at printing.
STRING 7500 "Booklet and Separators"
STRING 7504 "&Trimming and Square Fold..."
STRING 7505 "&Separator Sheets..."
STRING 7506 "T&ransparency Separators..."
DIALOG 7500 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Booklet and Separators"
  FONT 8 "MS Shell Dlg"
  LTEXT "Trimming of booklets and the sheets between pages." -1 7 7 238 8
  PUSHBUTTON "&Trimming and Square Fold..." 7501 7 24 120 14
  PUSHBUTTON "&Separator Sheets..." 7502 7 44 120 14
  PUSHBUTTON "T&ransparency Separators..." 7503 7 64 120 14
END

# The trimmer and square-fold dialog.
STRING 7510 "Trimming and Square Fold"
STRING 7520 "&Trim the booklet"
STRING 7521 "Trim &width:"
STRING 7522 "Booklet Paper"
STRING 7525 "(%s - %s %s)"
DIALOG 7510 0 0 220 100
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Trimming and Square Fold"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "&Trim the booklet" 7511 7 7 120 10
  LTEXT "Trim &width:" 7513 7 26 60 8
  EDITTEXT 7512 70 24 50 12
  CONTROL "" 7514 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 120 24 10 12
  LTEXT "" 7516 124 26 30 8
  LTEXT "" 7515 70 40 140 8
  AUTORADIOBUTTON "&mm" 7517 160 10 50 10
  AUTORADIOBUTTON "&inch" 7518 160 24 50 10
  DEFPUSHBUTTON "OK" 1 107 78 50 14
  PUSHBUTTON "Cancel" 2 163 78 50 14
END

# The separators dialog and its messages: a list that is not page numbers,
# and too many pages.
STRING 7530 "Separator Sheets"
STRING 7534 "&Insert separator sheets"
STRING 7535 "After pages"
STRING 4043 "Separator Pages"
STRING 4044 "Type the pages the separator sheets follow as numbers from 2 to 9999 separated by commas, for example 2,5,10."
STRING 4045 "Too Many Separators"
STRING 4046 "At most 20 separator sheets can be inserted."
DIALOG 7530 0 0 240 88
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Separator Sheets"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "&Insert separator sheets" 7531 7 7 150 10
  LTEXT "&After pages:" 7533 7 26 60 8
  EDITTEXT 7532 70 24 163 12 ES_AUTOHSCROLL
  LTEXT "Page numbers separated by commas, for example 2,5,10." -1 70 40 163 16
  DEFPUSHBUTTON "OK" 1 127 66 50 14
  PUSHBUTTON "Cancel" 2 183 66 50 14
END

STRING 7540 "Transparency Separators"
STRING 7542 "&Blank sheet between transparencies"
DIALOG 7540 0 0 220 60
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Transparency Separators"
  FONT 8 "MS Shell Dlg"
  AUTOCHECKBOX "&Blank sheet between transparencies" 7541 7 7 200 10
  DEFPUSHBUTTON "OK" 1 107 38 50 14
  PUSHBUTTON "Cancel" 2 163 38 50 14
END

# The colour-profile page and the messages of a profile file that fails
# its check: its path, a file that cannot be opened, and one that is no
# profile for this printer (shared with the favorites' files).
STRING 7550 "Colour Profiles"
STRING 7560 "Colour Profiles"
STRING 7561 "The printer's own colour handling"
STRING 7562 "ICC profile files"
STRING 7563 "&Monitor profile:"
STRING 7564 "None"
STRING 7565 "sRGB"
STRING 7566 "&Input image profile:"
STRING 7567 "As the monitor"
STRING 7568 "Monitor Profile File"
STRING 7569 "Input Image Profile File"
STRING 7570 "&Browse..."
STRING 7571 "ICC Profiles (%s)"
STRING 7572 "*.icc;*.icm"
STRING 7573 "Choose an ICC Profile"
STRING 4087 "Profile Not Found"
STRING 4088 "The profile file [%1] cannot be opened."
STRING 4091 "Profile Path"
STRING 4092 "The path of the profile file [%1] is empty or too long."
DIALOG 7550 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Colour Profiles"
  FONT 8 "MS Shell Dlg"
  AUTORADIOBUTTON "The &printer's own colour handling" 7551 7 7 200 10
  AUTORADIOBUTTON "ICC profile &files" 7552 7 20 200 10
  LTEXT "&Monitor profile:" 7554 17 38 80 8
  COMBOBOX 7553 100 36 90 60 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "&Browse..." 7555 195 35 50 14
  LTEXT "&Input image profile:" 7557 17 58 82 8
  COMBOBOX 7556 100 56 90 60 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "B&rowse..." 7558 195 55 50 14
  PUSHBUTTON "&Defaults" 7559 7 119 60 14
END

# The device page of the accounting dialogs.
STRING 7580 "Account Details"
STRING 7583 "&Accounting..."
STRING 7584 "&User Details..."
DIALOG 7580 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Account Details"
  FONT 8 "MS Shell Dlg"
  LTEXT "The accounting system and who the printer counts jobs to." -1 7 7 238 8
  PUSHBUTTON "&Accounting..." 7581 7 24 100 14
  PUSHBUTTON "&User Details..." 7582 7 44 100 14
END

# The accounting dialog and its messages: an empty owner name, a name of
# blanks only, passwords shorter than their minimum.
STRING 7590 "Accounting"
STRING 7603 "Accounting &system"
STRING 7604 "The printer's accounting"
STRING 7605 "The accounting tool"
STRING 7606 "Login name"
STRING 7630 "Job owner name"
STRING 7631 "Job owner password"
STRING 7632 "Billing ID"
STRING 7633 "Billing ID password"
STRING 7634 "The login name"
STRING 7635 "A name typed here"
STRING 13076 "Unknown User"
STRING 4036 "Job Owner Name"
STRING 4037 "Type the name of the job owner."
STRING 4024 "Password Too Short"
STRING 4025 "The %1 needs at least %2 characters."
STRING 4026 "Passcode Too Short"
STRING 4027 "The %1 needs at least %2 characters."
DIALOG 7590 0 0 240 142
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Accounting"
  FONT 8 "MS Shell Dlg"
  LTEXT "Accounting &system:" 7592 7 9 95 8
  COMBOBOX 7591 105 7 128 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Owner name from:" 7594 7 27 95 8
  COMBOBOX 7593 105 25 128 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Job &owner name:" 7596 7 45 95 8
  EDITTEXT 7595 105 43 128 12 ES_AUTOHSCROLL
  LTEXT "Owner &password:" 7598 7 63 95 8
  EDITTEXT 7597 105 61 128 12 ES_PASSWORD|ES_AUTOHSCROLL
  LTEXT "&Billing ID:" 7600 7 81 95 8
  EDITTEXT 7599 105 79 128 12 ES_AUTOHSCROLL
  LTEXT "Billing p&assword:" 7602 7 99 95 8
  EDITTEXT 7601 105 97 128 12 ES_PASSWORD|ES_AUTOHSCROLL
  DEFPUSHBUTTON "OK" 1 127 120 50 14
  PUSHBUTTON "Cancel" 2 183 120 50 14
END

# The user details asked at printing.
STRING 7610 "Enter User Details"
STRING 7621 "OK"
STRING 7622 "Job owner name"
STRING 7623 "Account ID"
STRING 7624 "Billing ID"
STRING 7625 "Job owner password"
STRING 7626 "Billing ID password"
STRING 7627 "Job owner password"
DIALOG 7610 0 0 240 124
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Enter User Details"
  FONT 8 "MS Shell Dlg"
  LTEXT "Job &owner name:" 7612 7 9 95 8
  EDITTEXT 7611 105 7 128 12 ES_AUTOHSCROLL
  LTEXT "Owner &password:" 7614 7 27 95 8
  EDITTEXT 7613 105 25 128 12 ES_PASSWORD|ES_AUTOHSCROLL
  LTEXT "&Account ID:" 7616 7 45 95 8
  EDITTEXT 7615 105 43 128 12 ES_AUTOHSCROLL
  LTEXT "&Billing ID:" 7618 7 63 95 8
  EDITTEXT 7617 105 61 128 12 ES_AUTOHSCROLL
  LTEXT "Billing p&assword:" 7620 7 81 95 8
  EDITTEXT 7619 105 79 128 12 ES_PASSWORD|ES_AUTOHSCROLL
  DEFPUSHBUTTON "OK" 1 127 102 50 14
  PUSHBUTTON "Cancel" 2 183 102 50 14
END
