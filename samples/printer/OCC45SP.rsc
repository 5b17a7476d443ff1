# Texts of the special-pages description (its "RESDLL.StringRes" numbers).
STRING 1001 "Document Size"
STRING 1002 "Paper Size"
STRING 1003 "Custom Size"
STRING 1010 "Paper Type"
STRING 1011 "Paper Colour"
STRING 1020 "Paper Source"
STRING 1021 "Inserter"
STRING 1030 "Units"
STRING 1031 "mm"
STRING 1032 "inch"
STRING 1040 "2-Sided Printing"
STRING 1041 "2-Sided Printing of the Pages"
STRING 1100 "Covers"
STRING 1101 "None"
STRING 1102 "Front Cover"
STRING 1103 "Back Cover"
STRING 1104 "Front and Back, Same Paper"
STRING 1105 "Front and Back, Each Its Paper"
STRING 1110 "Cover Printing"
STRING 1120 "Insert Position"
STRING 1200 "Special Pages"
STRING 54311 "User Defined Size"
# A form's size in the user's units: the name, the width, the length; and
# a number with tenths.
STRING 50126 "%1 (%2 x %3 mm)"
STRING 50127 "%1 (%2 x %3 in)"
STRING 50128 "%1.%2"
# Printer forms that the form lists show (none of this printer's yet).
# Conflict messages: a settings line; a refused change and its causes; a
# change that makes further settings.
STRING 4010 "%1: %2\r\n"
STRING 4011 "Settings Conflict"
STRING 4012 "%1 cannot be set to %2 with these settings:\r\n"
STRING 4013 "Settings Changed"
STRING 4014 "Setting %1 to %2 changes these settings from\r\n"
STRING 4015 "to\r\n"

# The special-pages dialog: the list of the special pages and its buttons.
DIALOG 4500 0 0 340 196
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Special Pages"
  FONT 8 "MS Shell Dlg"
  CONTROL "" 4530 SysListView32 LVS_REPORT|LVS_SHOWSELALWAYS|WS_BORDER|WS_TABSTOP 7 7 250 140
  PUSHBUTTON "Add &Covers..." 4531 263 7 70 14
  PUSHBUTTON "Add &Inserts..." 4532 263 25 70 14
  PUSHBUTTON "Add E&xceptions..." 4533 263 43 70 14
  PUSHBUTTON "&Edit..." 4534 263 67 70 14
  PUSHBUTTON "&Delete" 4535 263 85 70 14
  PUSHBUTTON "Delete A&ll" 4536 263 103 70 14
  PUSHBUTTON "&Undo" 4537 263 121 70 14
  PUSHBUTTON "Move U&p" 4538 7 152 22 16
  PUSHBUTTON "Move Do&wn" 4539 33 152 22 16
  LTEXT "" 4540 150 151 16 16 SS_NOTIFY
  LTEXT "" 4541 172 151 16 16 SS_NOTIFY
  LTEXT "" 4542 194 151 16 16 SS_NOTIFY
  PUSHBUTTON "&Help" 6220 7 174 50 14
  DEFPUSHBUTTON "OK" 1 227 174 50 14
  PUSHBUTTON "Cancel" 2 283 174 50 14
END
STRING 4540 "Add &Covers"
STRING 4541 "Add &Inserts"
STRING 4542 "Add E&xceptions"
STRING 4543 "&Edit"
STRING 4544 "&Delete"
STRING 4545 "Delete A&ll"
STRING 4546 "&Undo"
STRING 4547 "Move U&p"
STRING 4548 "Move Do&wn"
STRING 4549 "OK"
STRING 4550 "&Pages"
STRING 4551 "&Pages"
STRING 4552 "&Sheets"
STRING 4553 "("
STRING 4554 ")"
# The list's columns, what it shows of each entry, and its tooltip.
STRING 54432 "Pages"
STRING 54433 "Kind"
STRING 54434 "Settings"
STRING 54435 "Front cover"
STRING 54436 "Back cover"
STRING 54437 "Cover"
STRING 54438 "Sheets: "
STRING 54439 "Insert"
STRING 54440 "Exception"
STRING 54444 "Custom "
STRING 54445 "Custom "
STRING 54210 "No Change"
# The confirmations of the delete buttons and the messages of the page
# lists.
STRING 4057 "Delete"
STRING 4058 "Delete the selected special pages?"
STRING 4059 "Delete All"
STRING 4060 "Delete every special page?"
STRING 4047 "Paper Size"
STRING 4048 "The width was larger than the length: the two were exchanged."
STRING 4555 "Custom Si&ze"
STRING 4556 "&Width"
STRING 4557 "&Length"
STRING 4558 "Custom Size"
STRING 4061 "Special Pages"
STRING 4062 "The stored special pages cannot be read. They are kept until you change the list, which replaces them."
STRING 4049 "Too Many Special Pages"
STRING 4050 "%1: no more than 250 inserts or 250 exception ranges fit."
STRING 4051 "Page List"
STRING 4052 "%1: type page numbers from the document, as 1,3-5 8 10-."
STRING 4053 "Page List"
STRING 4054 "%1: a range ends before it starts."
STRING 4055 "Page List"
STRING 4056 "%1: a range can be open at one end only."

# The add dialogs; their edit titles.
STRING 54102 "Add Covers"
STRING 54103 "Edit Covers"
STRING 54121 "Add Inserts"
STRING 54122 "Edit Inserts"
STRING 54143 "Add Exceptions"
STRING 54144 "Edit Exceptions"
DIALOG 3500 0 0 330 196
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Add Covers"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Covers:" 3502 7 10 70 8
  COMBOBOX 3501 80 8 243 80 CBS_DROPDOWNLIST|WS_VSCROLL
  GROUPBOX "Front cover" 65535 7 26 155 140
  EDITTEXT 3503 12 38 124 28 ES_MULTILINE|ES_READONLY
  PUSHBUTTON "Select Pape&r" 6201 140 38 17 14
  LTEXT "Si&ze:" 3505 12 72 55 8
  COMBOBOX 3504 70 70 87 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "T&ype:" 3507 12 90 55 8
  COMBOBOX 3506 70 88 87 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Co&lour:" 3509 12 108 55 8
  COMBOBOX 3508 70 106 87 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Printing:" 3511 12 126 55 8
  COMBOBOX 3510 70 124 87 80 CBS_DROPDOWNLIST|WS_VSCROLL
  GROUPBOX "Back cover" 65535 168 26 155 140
  EDITTEXT 3512 173 38 124 28 ES_MULTILINE|ES_READONLY
  PUSHBUTTON "Select Paper" 6202 301 38 17 14
  LTEXT "Size:" 3514 173 72 55 8
  COMBOBOX 3513 231 70 87 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Type:" 3516 173 90 55 8
  COMBOBOX 3515 231 88 87 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Colour:" 3518 173 108 55 8
  COMBOBOX 3517 231 106 87 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Printing:" 3520 173 126 55 8
  COMBOBOX 3519 231 124 87 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "Custom Si&ze..." 3522 12 146 80 14
  PUSHBUTTON "Custom Size..." 3523 173 146 80 14
  PUSHBUTTON "&Defaults" 3521 7 174 60 14
  DEFPUSHBUTTON "OK" 1 217 174 50 14
  PUSHBUTTON "Cancel" 2 273 174 50 14
END
DIALOG 4000 0 0 200 96
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Custom Size"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Width:" 4002 7 10 60 8
  EDITTEXT 4001 70 8 50 12
  CONTROL "" 4003 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 120 8 10 12
  LTEXT "&Length:" 4005 7 28 60 8
  EDITTEXT 4004 70 26 50 12
  CONTROL "" 4006 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 120 26 10 12
  AUTORADIOBUTTON "&mm" 4007 140 10 50 10
  AUTORADIOBUTTON "&inch" 4008 140 28 50 10
  DEFPUSHBUTTON "OK" 1 87 74 50 14
  PUSHBUTTON "Cancel" 2 143 74 50 14
END
DIALOG 4010 0 0 200 96
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Custom Size"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Width:" 4002 7 10 60 8
  EDITTEXT 4001 70 8 50 12
  CONTROL "" 4003 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 120 8 10 12
  LTEXT "&Length:" 4005 7 28 60 8
  EDITTEXT 4004 70 26 50 12
  CONTROL "" 4006 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_ARROWKEYS 120 26 10 12
  AUTORADIOBUTTON "&mm" 4007 140 10 50 10
  AUTORADIOBUTTON "&inch" 4008 140 28 50 10
  DEFPUSHBUTTON "OK" 1 87 74 50 14
  PUSHBUTTON "Cancel" 2 143 74 50 14
END
DIALOG 3600 0 0 220 196
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Add Inserts"
  FONT 8 "MS Shell Dlg"
  EDITTEXT 3601 7 7 186 28 ES_MULTILINE|ES_READONLY
  PUSHBUTTON "Select Pape&r" 6203 196 7 17 14
  LTEXT "Si&ze:" 3603 7 44 60 8
  COMBOBOX 3602 70 42 143 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "T&ype:" 3605 7 62 60 8
  COMBOBOX 3604 70 60 143 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Co&lour:" 3607 7 80 60 8
  COMBOBOX 3606 70 78 143 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Sheets:" 3609 7 100 60 8
  EDITTEXT 3608 70 98 40 12 ES_NUMBER
  LTEXT "&Position:" 3611 7 120 60 8
  COMBOBOX 3610 70 118 143 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "P&ages:" 3613 7 140 60 8
  EDITTEXT 3612 70 138 143 12
  PUSHBUTTON "Custom Si&ze..." 3615 7 156 80 14
  PUSHBUTTON "&Defaults" 3614 7 174 60 14
  DEFPUSHBUTTON "OK" 1 107 174 50 14
  PUSHBUTTON "Cancel" 2 163 174 50 14
END
DIALOG 3700 0 0 220 180
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Add Exceptions"
  FONT 8 "MS Shell Dlg"
  EDITTEXT 3701 7 7 186 28 ES_MULTILINE|ES_READONLY
  PUSHBUTTON "Select Pape&r" 6204 196 7 17 14
  LTEXT "Si&ze:" 3703 7 44 60 8
  COMBOBOX 3702 70 42 143 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "T&ype:" 3705 7 62 60 8
  COMBOBOX 3704 70 60 143 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Co&lour:" 3707 7 80 60 8
  COMBOBOX 3706 70 78 143 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Sides:" 3709 7 100 60 8
  COMBOBOX 3708 70 98 110 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 6210 186 94 27 20
  LTEXT "P&ages:" 3711 7 120 60 8
  EDITTEXT 3710 70 118 143 12
  PUSHBUTTON "Custom Si&ze..." 3713 7 136 80 14
  PUSHBUTTON "&Defaults" 3712 7 158 60 14
  DEFPUSHBUTTON "OK" 1 107 158 50 14
  PUSHBUTTON "Cancel" 2 163 158 50 14
END

# Buttons of the pages.
STRING 4520 "&Defaults"
STRING 4521 "Restore &All Defaults"
STRING 4522 "Printer &Status..."
STRING 4523 "&More"
STRING 4524 "&What's This?"
# After the name of a button or menu entry that opens a dialog or menu.
STRING 4 " >"

# The document settings: finishing and special pages.
STRING 4600 "Document Settings"
STRING 4610 "Finishing"
DIALOG 4610 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Finishing"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Sheets per side:" 4612 7 10 90 8
  COMBOBOX 4611 100 8 145 80 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "&Collate sets" 4613 7 30 150 10
  LTEXT "&Favorite:" 4615 7 52 90 8
  COMBOBOX 4616 100 50 145 80 CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS|WS_VSCROLL
  PUSHBUTTON "&Defaults" 4614 183 119 62 14
  PUSHBUTTON "C&ustom Forms..." 4617 7 119 80 14
  PUSHBUTTON "&Favorites..." 4618 7 99 80 14
  PUSHBUTTON "Sa&ve Favorite..." 4619 93 99 80 14
  PUSHBUTTON "Save Se&ttings" 11030 179 99 66 14
  PUSHBUTTON "&Load Settings" 11031 93 119 80 14
END
STRING 4640 "Sheets per side"
STRING 4641 "Collate sets"
STRING 4642 "1"
STRING 4643 "2"
STRING 4644 "4"
STRING 4645 "8"
STRING 4646 "Off"
STRING 4647 "On"
STRING 4620 "Special Pages"
DIALOG 4620 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Special Pages"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Covers:" 4622 7 10 90 8
  COMBOBOX 4621 100 8 145 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Insert position:" 4624 7 30 90 8
  COMBOBOX 4623 100 28 145 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "2-&sided printing:" 4626 7 50 90 8
  COMBOBOX 4625 100 48 145 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "Restore &All Defaults" 4627 143 119 102 14
  PUSHBUTTON "Special Pages &List" 11204 100 68 102 14
END

# The device settings: the printer's account settings.
STRING 4700 "Device Settings"
STRING 4710 "Accounts"
DIALOG 4710 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Accounts"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Account mode:" 4712 7 10 90 8
  COMBOBOX 4711 100 8 145 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Job owner name:" 4714 7 30 90 8
  COMBOBOX 4713 100 28 145 80 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "Ask for the account at &printing" 4715 7 50 200 10
  PUSHBUTTON "&Defaults" 4716 183 119 62 14
END

# The device settings: the printer's status.
STRING 4720 "Status"
STRING 4740 "Status notices"
STRING 4741 "Off"
STRING 4742 "Errors only"
STRING 4743 "All messages"
STRING 4744 "Printer location"
STRING 4745 "Ask every (seconds)"
STRING 4746 "Alert volume"
STRING 4747 "Contact"
STRING 4748 "Front desk"
STRING 4749 "IT service"
DIALOG 4720 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Status"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Status notices" 4722 7 7 110 58
  AUTORADIOBUTTON "Off" 4723 14 20 66 10
  AUTORADIOBUTTON "Errors only" 4724 14 34 66 10
  AUTORADIOBUTTON "All messages" 4725 14 48 66 10
  LTEXT "" 4738 84 24 24 24
  LTEXT "Watched paper:" 4727 127 7 118 8
  LISTBOX 4726 127 18 118 47 WS_VSCROLL
  LTEXT "Printer &location:" 4729 7 76 90 8
  EDITTEXT 4728 100 74 145 12
  LTEXT "Ask &every:" 4733 7 96 90 8
  EDITTEXT 4732 100 94 40 12 ES_NUMBER
  CONTROL "" 4734 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_SETBUDDYINT 140 94 10 12
  LTEXT "Alert &volume:" 4736 160 96 50 8
  CONTROL "" 4735 msctls_trackbar32 TBS_AUTOTICKS|WS_TABSTOP 205 93 40 16
  PUSHBUTTON "Printer &Status..." 4721 7 119 90 14
  PUSHBUTTON "&More" 4737 103 119 60 14
END

# A number typed outside its range: the item, the least and the greatest
# value.
STRING 4030 "Value Out of Range"
STRING 4031 "%1 must lie between %2 and %3."

# The description's own favorites.
STRING 4750 "Previous Settings"
STRING 4751 "Two Up, Collated"
STRING 4752 "Favorite"
# Before the name of a favorite whose settings were changed since.
STRING 20627 "* "

# The custom forms dialog: the list of forms, the entered form, storing,
# sharing and deleting it.
STRING 5200 "Custom Forms"
STRING 5202 "Form &name"
STRING 5205 "&Width"
STRING 5208 "&Length"
STRING 5210 "&Add as a new form"
STRING 5211 "S&hare with all users"
STRING 5212 "&Save"
STRING 5213 "&Delete"
STRING 5220 "C&ustom Forms"
STRING 20487 "Name"
STRING 20488 "Size"
STRING 20504 "Custom Form"
STRING 20505 "Width %1 to %2 %3, length %4 to %5 %6"
STRING 13093 "mm"
STRING 20506 "in"
STRING 35235 "pt"
STRING 4075 "Replace Form"
STRING 4076 "A form named %1 exists. Replace it?"
STRING 4077 "Form Name in Use"
STRING 4078 "%1 is the name of a form of the system and cannot be used."
STRING 4079 "Shared Forms"
STRING 4080 "No more than %1 shared forms can be stored. Add the form for yourself only?"
STRING 4081 "No Room for the Form"
STRING 4082 "No more than %1 forms of this kind can be stored."
STRING 4083 "Delete Form"
STRING 4084 "Delete the form %1?"
STRING 4085 "Custom Size"
STRING 4086 "No stored form is chosen: the entered size becomes the document's custom size."
DIALOG 5200 0 0 300 210
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Custom Forms"
  FONT 8 "MS Shell Dlg"
  CONTROL "" 5201 SysListView32 LVS_REPORT|LVS_SINGLESEL|LVS_SHOWSELALWAYS|WS_BORDER|WS_TABSTOP 7 7 286 70
  LTEXT "Form &name:" 5202 7 86 60 8
  EDITTEXT 20491 70 84 120 12 ES_AUTOHSCROLL
  LTEXT "" 5203 194 86 50 8
  LTEXT "&Width:" 5205 7 104 60 8
  EDITTEXT 5204 70 102 50 12 ES_AUTOHSCROLL
  CONTROL "" 5206 msctls_updown32 UDS_ALIGNRIGHT|UDS_ARROWKEYS 120 102 10 12
  LTEXT "&Length:" 5208 140 104 40 8
  EDITTEXT 5207 180 102 50 12 ES_AUTOHSCROLL
  CONTROL "" 5209 msctls_updown32 UDS_ALIGNRIGHT|UDS_ARROWKEYS 230 102 10 12
  LTEXT "" 5214 7 120 236 8
  CONTROL "" 5215 Static SS_WHITERECT 250 100 43 60
  AUTOCHECKBOX "&Add as a new form" 5210 7 134 140 10
  AUTOCHECKBOX "S&hare with all users" 5211 7 148 140 10
  AUTORADIOBUTTON "&Millimetres" 11060 7 166 56 10
  AUTORADIOBUTTON "&Inches" 11061 66 166 56 10
  PUSHBUTTON "&Save" 5212 130 166 50 14
  PUSHBUTTON "&Delete" 5213 186 166 50 14
  DEFPUSHBUTTON "OK" 1 183 188 50 14
  PUSHBUTTON "Cancel" 2 243 188 50 14
END

# The favorite save dialog.
STRING 4830 "Save Favorite"
STRING 4832 "Favorite name"
STRING 4834 "Comment"
STRING 4835 "Sa&ve Favorite"
DIALOG 4830 0 0 240 90
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Save Favorite"
  FONT 8 "MS Shell Dlg"
  LTEXT "Favorite &name:" 4832 7 10 60 8
  COMBOBOX 4831 70 8 163 80 CBS_DROPDOWN|CBS_AUTOHSCROLL|WS_VSCROLL|WS_TABSTOP
  LTEXT "&Comment:" 4834 7 30 60 8
  EDITTEXT 4833 70 28 163 12 ES_AUTOHSCROLL
  DEFPUSHBUTTON "OK" 1 127 68 50 14
  PUSHBUTTON "Cancel" 2 183 68 50 14
END

# The favorites edit dialog and its messages.
STRING 4800 "Edit Favorites"
STRING 4803 "Favorite &name"
STRING 4805 "&Comment"
STRING 4806 "&Up"
STRING 4807 "Do&wn"
STRING 4808 "&Delete"
STRING 4809 "&Import..."
STRING 4810 "&Export..."
STRING 4811 "Settings of the favorite"
STRING 4820 "&Favorites"
STRING 4821 "Favorite"
STRING 4822 "Favorite files (%s)"
STRING 4823 "*.kvj"
STRING 4824 "C:\\"
STRING 4825 "Import a Favorite"
STRING 4826 "Export the Favorite"
STRING 4016 "Invalid Text"
STRING 4017 "%1 holds %2 to %3 characters."
STRING 4093 "Unusable File"
STRING 4094 "The file [%1] is not one this printer can use."
STRING 4099 "Name in Use"
STRING 4105 "A %1 named %2 exists. Give this one another name."
DIALOG 4800 0 0 420 180
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Edit Favorites"
  FONT 8 "MS Shell Dlg"
  LISTBOX 4801 7 7 150 120 LBS_NOTIFY|WS_VSCROLL|WS_BORDER|WS_TABSTOP
  PUSHBUTTON "&Up" 4806 165 7 50 14
  PUSHBUTTON "Do&wn" 4807 165 25 50 14
  PUSHBUTTON "&Delete" 4808 165 43 50 14
  PUSHBUTTON "&Import..." 4809 223 7 50 14
  PUSHBUTTON "&Export..." 4810 223 25 50 14
  LTEXT "Favorite &name:" 4803 7 132 60 8
  EDITTEXT 4802 70 130 150 12 ES_AUTOHSCROLL
  LTEXT "&Comment:" 4805 7 148 60 8
  EDITTEXT 4804 70 146 150 12 ES_AUTOHSCROLL
  CONTROL "" 4811 SysTreeView32 TVS_HASBUTTONS|TVS_HASLINES|TVS_LINESATROOT|WS_BORDER|WS_TABSTOP 280 7 133 148
  DEFPUSHBUTTON "OK" 1 305 162 50 14
  PUSHBUTTON "Cancel" 2 363 162 50 14
END

# A TrueType face that the printer does not replace with a font of its own.
STRING 4770 "Do Not Substitute"

# The name and text of a new watermark.
STRING 21089 "Watermark"

# The pictures of the status notices; magenta is transparent.
BITMAP 4780 "pictures/notice_off.bmp"
BITMAP 4781 "pictures/notice_errors.bmp"
BITMAP 4782 "pictures/notice_all.bmp"
# The pictures beside the add buttons of the special-pages dialog.
BITMAP 4790 "pictures/sp_covers.bmp"
BITMAP 4791 "pictures/sp_inserts.bmp"
BITMAP 4792 "pictures/sp_exceptions.bmp"

# The device settings: what they hold.
STRING 4760 "Summary"
STRING 4762 "Status"
STRING 4763 "Accounts"
STRING 4764 "Fax"
DIALOG 4760 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Summary"
  FONT 8 "MS Shell Dlg"
  CONTROL "" 4761 SysTreeView32 TVS_HASBUTTONS|TVS_HASLINES|TVS_LINESATROOT|WS_BORDER|WS_TABSTOP 7 7 238 84
  LTEXT "Setting &name:" 4768 7 100 60 8
  EDITTEXT 4767 70 98 175 12
  LTEXT "&Contact:" 4766 7 118 60 8
  COMBOBOX 4765 70 116 175 80 CBS_DROPDOWN|WS_VSCROLL
END

# The quiet hours of the status notices.
INCLUDE "OCC45SP_schedule.rsc"

# Watermarks: the document settings' page, the menu and the edit dialog.
STRING 2700 "Watermark"
DIALOG 2700 0 0 252 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Watermark"
  FONT 8 "MS Shell Dlg"
  PUSHBUTTON "&Defaults" 2703 183 119 62 14
  LTEXT "&Watermark:" 2702 7 10 90 8
  EDITTEXT 2701 100 8 145 12 ES_READONLY
  PUSHBUTTON "&Choose" 11201 183 26 62 14
END
STRING 2710 "&New..."
STRING 2711 "&Edit..."
STRING 2712 "&Delete"
STRING 2713 "&Browse"
STRING 2714 "Co&lour"
STRING 2715 "&Font"
STRING 41137 "Pictures (*.bmp)"
STRING 41138 "*.bmp"
STRING 41140 "C:\\"
STRING 2720 "Watermark"
STRING 2721 "None"
STRING 2730 "Name"
STRING 2731 "Text"
STRING 2732 "Picture file"
STRING 2733 "Angle"
STRING 2734 "Size (percent)"
STRING 2735 "Density"
STRING 2736 "Horizontal"
STRING 2737 "Vertical"
STRING 2738 "Font size"
STRING 2740 "Top left"
STRING 2741 "Top"
STRING 2742 "Top right"
STRING 2743 "Left"
STRING 2744 "Centre"
STRING 2745 "Right"
STRING 2746 "Bottom left"
STRING 2747 "Bottom"
STRING 2748 "Bottom right"
STRING 2600 "Edit Watermark"
DIALOG 2600 0 0 384 232
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Edit Watermark"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Name:" 41001 7 9 62 8
  EDITTEXT 41002 70 7 124 12
  LTEXT "&Type:" 41003 7 27 62 8
  COMBOBOX 41004 70 25 124 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Te&xt:" 41005 7 45 62 8
  EDITTEXT 41006 70 43 124 12
  LTEXT "&Picture:" 41009 7 63 62 8
  EDITTEXT 41010 70 61 84 12
  PUSHBUTTON "&Browse" 41011 156 60 38 14
  LTEXT "T&ime:" 41007 7 81 62 8
  COMBOBOX 41008 70 79 124 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "B&order:" 41012 7 99 62 8
  COMBOBOX 41013 70 97 124 80 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "&Repeat on the whole page" 41014 7 115 170 10
  LTEXT "&Angle:" 41020 7 133 102 8
  EDITTEXT 41021 110 131 40 12 ES_NUMBER
  CONTROL "" 41022 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_SETBUDDYINT 150 131 10 12
  LTEXT "&Density:" 41023 7 151 102 8
  EDITTEXT 41024 110 149 40 12 ES_NUMBER
  CONTROL "" 41025 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_SETBUDDYINT 150 149 10 12
  LTEXT "&Horizontal:" 41037 7 169 102 8
  EDITTEXT 41038 110 167 40 12
  CONTROL "" 41039 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_SETBUDDYINT 150 167 10 12
  LTEXT "&Vertical:" 41041 7 187 102 8
  EDITTEXT 41040 110 185 40 12
  CONTROL "" 41042 msctls_updown32 UDS_ALIGNRIGHT|UDS_AUTOBUDDY|UDS_SETBUDDYINT 150 185 10 12
  LTEXT "" 41060 202 7 176 146
  GROUPBOX "Position" 41050 202 156 176 48
  AUTORADIOBUTTON "" 41051 206 168 54 10
  AUTORADIOBUTTON "" 41052 264 168 54 10
  AUTORADIOBUTTON "" 41053 322 168 54 10
  AUTORADIOBUTTON "" 41054 206 179 54 10
  AUTORADIOBUTTON "" 41055 264 179 54 10
  AUTORADIOBUTTON "" 41056 322 179 54 10
  AUTORADIOBUTTON "" 41057 206 190 54 10
  AUTORADIOBUTTON "" 41058 264 190 54 10
  AUTORADIOBUTTON "" 41059 322 190 54 10
  PUSHBUTTON "&Defaults" 41070 7 212 62 14
  PUSHBUTTON "Co&lour" 41015 73 212 62 14
  PUSHBUTTON "&Font" 41016 139 212 62 14
  DEFPUSHBUTTON "OK" 1 272 212 50 14
  PUSHBUTTON "Cancel" 2 328 212 50 14
END
# Watermark messages: the list is full; a watermark of that name exists;
# delete it; a description's name; a picture without its file; a name or
# text that is empty.
STRING 4018 "Limit Reached"
STRING 4019 "There is no room for another %1: at most %2 can be kept."
STRING 4020 "Replace"
STRING 4021 "A %1 named \"%2\" exists. Replace it?"
STRING 4022 "Delete"
STRING 4023 "Delete the current %1?"
STRING 4071 "Watermarks"
STRING 4072 "This name belongs to one of the printer's own watermarks. Choose another name."
STRING 4073 "Watermarks"
STRING 4074 "Choose the picture file of the watermark."
STRING 4095 "Text Required"
STRING 4096 "Type a %1 of at most %2 characters, not only blanks."

INCLUDE "OCC45SP_maintab.rsc"
INCLUDE "OCC45SP_layoutctl.rsc"
INCLUDE "OCC45SP_extras3.rsc"
INCLUDE "OCC45SP_extras2.rsc"
INCLUDE "OCC45SP_colour.rsc"
INCLUDE "OCC45SP_info.rsc"
INCLUDE "OCC45SP_paper.rsc"
INCLUDE "OCC45SP_extras1.rsc"
INCLUDE "OCC45SP_userdata.rsc"
INCLUDE "OCC45SP_last40.rsc"
INCLUDE "OCC45SP_valuenames.rsc"
