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
STRING 1101 "Off"
STRING 1102 "Front Cover"
STRING 1103 "Back Cover"
STRING 1104 "Front and Back Covers"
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

# The special-pages dialog. The captions are replaced by the features'
# names when the dialog opens.
DIALOG 4500 0 0 264 196
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "Special Pages"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Covers:" 4502 7 10 90 8
  COMBOBOX 4501 100 8 157 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Cover &printing:" 4504 7 30 90 8
  COMBOBOX 4503 100 28 157 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Paper si&ze:" 4506 7 50 90 8
  COMBOBOX 4505 100 48 157 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Paper &type:" 4508 7 70 90 8
  COMBOBOX 4507 100 68 157 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Paper co&lour:" 4510 7 90 90 8
  COMBOBOX 4509 100 88 157 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Inserter:" 4512 7 110 90 8
  COMBOBOX 4511 100 108 157 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Units:" 4514 7 130 90 8
  COMBOBOX 4513 100 128 157 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Insert p&osition:" 4516 7 150 90 8
  COMBOBOX 4515 100 148 157 80 CBS_DROPDOWNLIST|WS_VSCROLL
  DEFPUSHBUTTON "OK" 1 151 174 50 14
  PUSHBUTTON "Cancel" 2 207 174 50 14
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
  PUSHBUTTON "&Defaults" 4614 183 119 62 14
  PUSHBUTTON "C&ustom Forms..." 4615 7 119 80 14
  PUSHBUTTON "&Favorites..." 4616 7 99 80 14
  PUSHBUTTON "Sa&ve Favorite..." 4617 93 99 80 14
END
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
STRING 4047 "Width and Length"
STRING 4048 "The width may not be larger than the length. The two values have been swapped."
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
STRING 4095 "Form Name"
STRING 4096 "%1 holds 1 to %2 characters and does not begin with a blank or a backslash."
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
STRING 4018 "Too Many Favorites"
STRING 4019 "No more than %2 favorites can be stored."
STRING 4020 "Replace"
STRING 4021 "A %1 named %2 exists. Replace it?"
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
STRING 4820 "&Favorites"
STRING 4821 "Favorite"
STRING 4822 "Favorite files (%s)"
STRING 4823 "*.kvj"
STRING 4824 "C:\\"
STRING 4825 "Import a Favorite"
STRING 4826 "Export the Favorite"
STRING 4016 "Invalid Text"
STRING 4017 "%1 holds %2 to %3 characters."
STRING 4022 "Delete"
STRING 4023 "Delete the selected %1?"
STRING 4093 "Another Printer"
STRING 4094 "The file [%1] was written for another printer's driver."
STRING 4099 "Name in Use"
STRING 4105 "A %1 named %2 exists. Give this one another name."
DIALOG 4800 0 0 280 180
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
  DEFPUSHBUTTON "OK" 1 165 162 50 14
  PUSHBUTTON "Cancel" 2 223 162 50 14
END

# A TrueType face that the printer does not replace with a font of its own.
STRING 4790 "Do Not Substitute"

# The name and text of a new watermark.
STRING 21089 "Watermark"

# The pictures of the status notices; magenta is transparent.
BITMAP 4780 "pictures/notice_off.bmp"
BITMAP 4781 "pictures/notice_errors.bmp"
BITMAP 4782 "pictures/notice_all.bmp"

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
