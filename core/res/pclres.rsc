# The driver's resource module: every text the driver shows. Dialogs,
# bitmaps and icons join it as the pages that use them are built.

# Names of things.
STRING 16 "Custom"                 # a custom paper slot's name is this text and its number

# Paper texts of the item lists and the device capabilities: a paper's name,
# the separator, then its size in millimetres or inches. The separator's
# first character is also cut from the end of a tray name.
STRING 703 "%s x %s mm"
# The title of the printers folder's document sheet, as the sheet names it.
STRING 751 "Printing Preferences"
STRING 2009 ", "
STRING 9247 "%s x %s in"
# A custom paper slot in the paper list: its name, width and length in mm.
STRING 5174 "%s (%d x %d mm)"

# The language of these texts (a decimal language number).
STRING 5146 "1033"

# Folders below the common documents folder: the driver's own folder, then
# its folders of overlay forms, exported settings and saved favorites.
STRING 9374 "PCL Printer Driver"
STRING 9377 "Overlays"
STRING 9378 "Settings"
STRING 9379 "Favorites"

# Settings that cannot take their defaults: the text after the feature ID of
# the "Default Set Err" message.
STRING 389 " could not be set to its default value."

# The direct-fax cover sheet: the urgency and reply marks chosen in the
# cover settings, then the title and labels of its two layouts.
STRING 1770 "Urgent"
STRING 1771 "Routine"
STRING 1772 "Please reply"
STRING 1773 "No reply needed"
STRING 1774 "FAX"
STRING 1775 "FACSIMILE"
STRING 1776 "To:"
STRING 1777 "To"
STRING 1778 "Fax:"
STRING 1779 "Fax number"
STRING 1780 "From:"
STRING 1781 "From"
STRING 1782 "Phone:"
STRING 1783 "Phone"
STRING 1784 "Fax:"
STRING 1785 "Fax number"
STRING 1786 "Subject:"
STRING 1787 "Subject"
STRING 1788 "Message:"
STRING 1789 "Message"

# The stamp list's first item.
STRING 426 "(No stamp)"

# The default stamp font: height, escapement, orientation, character set and
# face name.
STRING 5156 "-48"
STRING 5172 "0"
STRING 5173 "0"
STRING 1790 "0"
STRING 1812 "Arial"

# Message boxes of the job preparation at document start: the caption, then
# the job-type texts (no pass code; a short pass code where the
# administrator fixes the job type; a short pass code the user may print
# without).
STRING 265 "Printer Driver"
STRING 9328 "This job type needs a pass code. Enter a pass code in the printing preferences and print again."
STRING 9391 "The pass code is too short for this job type. Enter a longer pass code in the printing preferences and print again."
STRING 9390 "The pass code is too short for this job type. Choose OK to print the document as a normal print, or Cancel to stop printing."
# The per-user key under which the fax library finds the driver's shared
# folder; its name also starts the data handed to the fax library.
STRING 9368 "Software\\PCL Printer Driver\\DirectFax"

# The fax cover page: section headings, then the labels put before the
# sender's fax number and telephone number.
STRING 1750 "From"
STRING 1751 "To"
STRING 1752 "Comment"
STRING 1753 "Fax: "
STRING 1754 "Telephone: "

# Job annotations: the set number, the time (hour, minute) and the date in
# the three orders of the user's locale (year, month, day as arguments 1-3:
# month first, day first, year first).
STRING 5145 "Set %d"
STRING 5178 "%1s:%2s"
STRING 5179 "%2s/%3s/%1s"
STRING 5180 "%3s/%2s/%1s"
STRING 5181 "%1s/%2s/%3s"

# The warning at document start when the job is to be kept on a printer that
# is shared on the network (OK prints, Cancel stops the document).
STRING 3 "This printer is shared on the network: the data of this job are kept on the computer that shares it, not on this one. Do you want to print anyway?"

# The glyph set of the Shift-JIS (code page 932) device fonts: what the
# graphics library hands the engine for such a font. Made by
# tools/glyphset (pclglyphset core/res/sjis_glyphs.bin).
DATA 6 260 "sjis_glyphs.bin"
# ---- the pages of the document and device sheets ----
# Each page is a child dialog the property sheet places in its frame; the
# controls carry the IDs the page records name. Sizes in dialog units.

# The decimal separator of numbers with decimals.
STRING 9241 "."

# Document page 1: the basic settings. The finishing rows (staple, punch)
# and the rows below them are placed again by the page for the finisher
# the printer has.
DIALOG 518 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Basic"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Current settings" 1189 7 7 238 62
  LTEXT "" 3854 14 19 202 44 SS_NOPREFIX
  LTEXT "" 3837 220 19 16 16
  LTEXT "&Copies (1-999):" 1191 7 74 80 8
  EDITTEXT 1011 92 72 40 12 ES_NUMBER|ES_AUTOHSCROLL
  AUTOCHECKBOX "C&ollate" 1031 140 73 48 10
  LTEXT "&Staple:" 2830 7 88 80 8
  COMBOBOX 1018 92 86 76 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 3839 171 84 16 16
  LTEXT "Pu&nch:" 2831 7 102 80 8
  COMBOBOX 1019 92 100 76 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 3840 171 100 16 16
  LTEXT "Print on bot&h sides:" 1014 7 116 80 8
  COMBOBOX 1012 92 114 76 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "Job &Type..." 3833 7 130 80 14
  PUSHBUTTON "&Paper..." 3855 92 130 50 14
  LTEXT "" 1187 190 72 55 41
  LTEXT "Colour &mode:" 1616 190 116 55 8
  COMBOBOX 1615 150 128 95 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Jo&b type:" 1698 7 150 40 8
  COMBOBOX 1699 50 148 96 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Feed &edge:" 3463 150 147 95 8
  COMBOBOX 3462 150 157 95 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 3465 174 184 16 16
  LTEXT "" 3849 192 184 16 16
  LTEXT "" 3836 210 184 16 16
  LTEXT "" 3838 228 184 16 16
  LTEXT "&Favorites:" 65535 7 162 60 8
  COMBOBOX 1013 7 171 120 120 CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS|WS_VSCROLL
  PUSHBUTTON "Sa&ve..." 1355 131 170 38 14
  PUSHBUTTON "&Edit..." 1356 172 170 38 14
  PUSHBUTTON "Defa&ults" 1091 92 200 60 14
  LTEXT "" 3856 7 198 16 16
  PUSHBUTTON "&Restore Defaults" 1090 172 200 73 14
  PUSHBUTTON "O&utput..." 1004 92 185 55 14
  PUSHBUTTON "Paper &Feed..." 1003 7 185 80 14
  LTEXT "Finishing:" 3857 7 88 80 8
  EDITTEXT 3858 92 86 96 26 ES_MULTILINE|ES_READONLY
  PUSHBUTTON "F&inishing..." 3859 7 185 80 14
END
# The paper feed button's caption: the description's name of what it
# opens, with this access key and the suffix 477.
STRING 9106 "(&F)"

# Page 1 when the finishing options leave no finisher controls.
DIALOG 580 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Basic"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Current settings" 1189 7 7 238 62
  LTEXT "" 3854 14 19 202 44 SS_NOPREFIX
  LTEXT "" 3837 220 19 16 16
  LTEXT "&Copies (1-999):" 1191 7 80 80 8
  EDITTEXT 1011 92 78 40 12 ES_NUMBER|ES_AUTOHSCROLL
  AUTOCHECKBOX "C&ollate" 1031 140 79 100 10
  PUSHBUTTON "Job &Type..." 3833 7 100 80 14
  PUSHBUTTON "&Paper..." 3855 92 100 50 14
  LTEXT "" 1187 150 111 56 41
  LTEXT "Jo&b type:" 1698 7 122 40 8
  COMBOBOX 1699 50 120 96 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Favorites:" 65535 7 143 60 8
  COMBOBOX 1013 7 154 120 120 CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS|WS_VSCROLL
  PUSHBUTTON "Sa&ve..." 1355 131 153 38 14
  PUSHBUTTON "&Edit..." 1356 172 153 38 14
  LTEXT "Colour &mode:" 1616 7 176 80 8
  COMBOBOX 1615 92 174 94 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 3849 192 172 16 16
  PUSHBUTTON "Defa&ults" 1091 92 197 60 14
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END

# Document page 2: paper and layout.
DIALOG 566 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Paper"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Output paper size:" 1007 7 10 80 8
  COMBOBOX 1008 92 8 153 120 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Page or&der:" 1106 7 30 80 8
  COMBOBOX 1107 92 28 153 120 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Zoom (%):" 1009 7 50 80 8
  EDITTEXT 1010 92 48 40 12 ES_NUMBER|ES_AUTOHSCROLL
  LTEXT "&Favorites:" 65535 7 143 60 8
  COMBOBOX 1013 7 154 120 120 CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS|WS_VSCROLL
  PUSHBUTTON "Sa&ve..." 1355 131 153 38 14
  PUSHBUTTON "&Edit..." 1356 172 153 38 14
  PUSHBUTTON "Defa&ults" 1091 92 197 60 14
  PUSHBUTTON "&Layout..." 1505 7 70 80 14
  PUSHBUTTON "&Margins..." 1660 92 70 80 14
  PUSHBUTTON "Special Pa&ges..." 1005 177 70 68 14
  PUSHBUTTON "Finishing &Position..." 1206 7 90 100 14
  LTEXT "Output &tray:" 1108 7 112 80 8
  COMBOBOX 1109 92 110 153 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "Paper t&ype:" 1111 7 128 80 8
  COMBOBOX 1112 92 126 153 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "TrueType font&s:" 1086 7 176 80 8
  COMBOBOX 1087 92 174 153 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "&Binding..." 2786 112 90 60 14
  AUTOCHECKBOX "Set the zoom b&y hand" 1184 140 49 105 10
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END

# Document page 3: colour and quality, and its form for monochrome models.
DIALOG 2231 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Quality"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Colour and image quality" 65535 7 7 238 122
  PUSHBUTTON "Colour &Profiles..." 2450 7 132 90 14
  LTEXT "" 1282 14 18 64 30
  LTEXT "Colour &intent:" 1226 82 21 58 8
  COMBOBOX 1224 142 19 62 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 2235 208 14 32 20
  LTEXT "Colour en&gine:" 1227 82 39 58 8
  COMBOBOX 1225 142 37 62 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 2236 208 36 32 20
  LTEXT "Colour &matching:" 1095 14 62 72 8
  COMBOBOX 1093 88 60 116 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 2234 208 58 32 20
  LTEXT "Colour pro&cessing:" 1228 14 84 72 8
  COMBOBOX 1080 88 82 116 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 2233 208 80 32 20
  LTEXT "Colour mo&de:" 1083 14 104 72 8
  COMBOBOX 1079 88 102 116 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "R&esolution:" 1084 14 117 72 8
  COMBOBOX 1085 88 115 116 80 CBS_DROPDOWNLIST|WS_VSCROLL
  PUSHBUTTON "Colour &Levels..." 2451 100 132 90 14
  GROUPBOX "Adjustments" 65535 7 146 238 48
  LTEXT "&Brightness:" 65535 14 158 48 8
  LTEXT "" 1146 64 158 30 8
  CONTROL "" 1097 "msctls_trackbar32" 0x0000 94 155 80 14
  LTEXT "" 1147 176 158 30 8
  EDITTEXT 1094 206 156 24 12 ES_AUTOHSCROLL
  CONTROL "" 3531 "msctls_updown32" 0x0026 230 156 10 12
  LTEXT "C&ontrast:" 65535 14 176 48 8
  LTEXT "" 1150 64 176 30 8
  CONTROL "" 1104 "msctls_trackbar32" 0x0000 94 173 80 14
  LTEXT "" 1151 176 176 30 8
  EDITTEXT 1103 206 174 24 12 ES_AUTOHSCROLL
  CONTROL "" 3532 "msctls_updown32" 0x0026 230 174 10 12
  PUSHBUTTON "Colour &Adjustments..." 2452 7 197 90 14
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END
DIALOG 2561 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Quality"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Image quality" 65535 7 7 238 104
  LTEXT "Te&xt processing:" 1228 14 22 72 8
  COMBOBOX 1080 88 20 116 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 2233 208 16 32 20
  LTEXT "F&ine lines:" 1229 14 44 72 8
  COMBOBOX 1081 88 42 116 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 2234 208 38 32 20
  LTEXT "Colour mo&de:" 1083 14 64 72 8
  COMBOBOX 1079 88 62 116 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "R&esolution:" 1084 14 80 72 8
  COMBOBOX 1085 88 78 116 80 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "&Toner save" 1044 14 95 110 10
  LTEXT "&Smoothing:" 3296 128 96 44 8
  COMBOBOX 3297 174 94 64 80 CBS_DROPDOWNLIST|WS_VSCROLL
  GROUPBOX "Adjustments" 65535 7 116 238 48
  LTEXT "&Brightness:" 65535 14 128 48 8
  LTEXT "" 1146 64 128 30 8
  CONTROL "" 1097 "msctls_trackbar32" 0x0000 94 125 80 14
  LTEXT "" 1147 176 128 30 8
  EDITTEXT 1094 206 126 24 12 ES_AUTOHSCROLL
  CONTROL "" 3531 "msctls_updown32" 0x0026 230 126 10 12
  LTEXT "C&ontrast:" 65535 14 146 48 8
  LTEXT "" 1150 64 146 30 8
  CONTROL "" 1104 "msctls_trackbar32" 0x0000 94 143 80 14
  LTEXT "" 1151 176 146 30 8
  EDITTEXT 1103 206 144 24 12 ES_AUTOHSCROLL
  CONTROL "" 3532 "msctls_updown32" 0x0026 230 144 10 12
  PUSHBUTTON "&Adjustments..." 2452 7 197 90 14
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END

# Document page 17 is in pages/ui-stamps.rsc.

# Document page 13: other settings. The list's selected setting is edited
# in the combo box under it; the zoom (for the zoom switch) and the two
# shift values (for the shift mode) show only with their setting selected.
DIALOG 504 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Other"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "Other settings" 65535 7 7 238 168
  AUTOCHECKBOX "&Toner save" 1044 14 18 110 10
  AUTOCHECKBOX "Skip &blank pages" 3290 128 18 110 10
  LTEXT "&Offset jobs:" 3291 14 33 52 8
  COMBOBOX 3295 66 31 56 80 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "&Smoothing:" 3296 128 33 44 8
  COMBOBOX 3297 174 31 64 80 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "As&k for a user code" 3292 14 48 110 10
  LTEXT "&User code:" 3293 128 49 44 8
  EDITTEXT 3294 174 47 64 12 ES_AUTOHSCROLL
  LISTBOX 3300 14 63 224 56 LBS_NOTIFY|LBS_USETABSTOPS|WS_VSCROLL|WS_BORDER
  LTEXT "&Value:" 3304 14 124 56 8
  COMBOBOX 3303 72 122 125 83 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "It does:" 3309 14 139 50 8
  LTEXT "" 3310 70 139 168 16
  LTEXT "&Zoom (%):" 3305 14 159 50 8
  EDITTEXT 1010 70 157 30 12 ES_NUMBER|ES_AUTOHSCROLL
  CONTROL "" 1760 "msctls_updown32" 0x0026 100 157 10 12
  LTEXT "25-400" 1185 112 159 28 8
  LTEXT "The job is registered with the document monitor." 3302 14 159 224 8
  LTEXT "Shift &1:" 3314 112 159 30 8
  EDITTEXT 3315 142 157 30 12 ES_NUMBER|ES_AUTOHSCROLL
  LTEXT "Shift &2:" 3316 176 159 30 8
  EDITTEXT 3317 206 157 32 12 ES_NUMBER|ES_AUTOHSCROLL
  PUSHBUTTON "Tab &Margin Shift..." 3313 7 179 80 14
  PUSHBUTTON "Settings &Code..." 3311 7 197 80 14
  PUSHBUTTON "A&bout..." 3312 92 197 60 14
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END
# The warning of a user code asked for and not typed: the switch's name,
# its line, the code's name and its line.
STRING 739 "%s is on, but %s\n%s is empty. %s"
STRING 742 "a user code is needed for the job."
STRING 740 "Type the user code, or turn the switch off."

# Document page 52: the user's account, in two forms.
DIALOG 517 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Account"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "User account" 65535 7 7 238 100
  PUSHBUTTON "&Phonebook..." 6010 7 197 70 14
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END
DIALOG 6011 0 0 252 218
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Account"
  FONT 8 "MS Shell Dlg"
  GROUPBOX "User account" 65535 7 7 238 100
  PUSHBUTTON "&Phonebook..." 6010 7 197 70 14
  PUSHBUTTON "&Restore Defaults" 1090 172 197 73 14
END

# Device page 5 is in pages/ui-stamps.rsc; its form for devices that name
# their account mode (page 46) is in pages/ui-paper2.rsc.

# Device page 6: installed options and the printer's status link, in
# pages/ui-query2.rsc.

# Texts of the item logic: value texts of the pages and the conflict and
# confirmation messages (their caption is 265). A message names the feature
# that changed, its new value and lines of "caption: value".
STRING 300 "The value"
STRING 301 "The number"
STRING 302 "Document Name"
STRING 305 " (automatic)"
STRING 306 "(none)"
STRING 391 "(No settings to show)"
STRING 427 "No more stamps can be added."
STRING 700 "%s must be between %s and %s."
STRING 701 "%s cannot be set to %s together with these settings:\n%s"
STRING 704 " (%d - %d x %d - %d mm)"
STRING 705 "Setting %s to %s conflicts with these settings:\n%s\nThe following settings will be changed:\n%s"
STRING 706 "%s: %s\n"
STRING 708 "%s cannot be used with %s."
STRING 709 "Setting %s to %s needs %s. The following settings will be changed:\n%s"
STRING 710 "%s conflicts with these settings:\n%s"
STRING 711 "The following settings were changed:\n%s"
STRING 712 "The following settings will be changed:\n%s"
STRING 713 "The pages do not fit on the paper with these settings:\n%s"
STRING 714 "The pages will be reduced to fit with these settings:\n%s"
STRING 715 "%s %s does not fit with these settings:\n%s"
STRING 716 "%s %s is not available with these settings:\n%s"
STRING 724 "%s conflicts with these settings:\n%s"
STRING 725 "Changing %s conflicts with these settings:\n%s\nThe following settings will be changed:\n%s"
STRING 2000 "These settings conflict:\n%s\nThe following settings will be changed:\n%s"
STRING 2001 "Annotation"
STRING 2002 "On"
STRING 2003 "Off"
STRING 2004 "Paper Source"
STRING 4733 "%s %s is not available for this job."
INCLUDE "pages/ui-kinds.rsc"
INCLUDE "pages/ui-repair.rsc"
INCLUDE "pages/ui-services.rsc"
INCLUDE "pages/ui-pictures.rsc"
INCLUDE "pages/ui-paper.rsc"
INCLUDE "pages/ui-stamps.rsc"
INCLUDE "pages/ui-finish21.rsc"
INCLUDE "pages/ui-paper2.rsc"
INCLUDE "pages/ui-small2.rsc"
INCLUDE "pages/ui-items3.rsc"
INCLUDE "pages/ui-margins.rsc"
INCLUDE "pages/ui-adjust.rsc"
INCLUDE "pages/ui-paper3.rsc"
INCLUDE "pages/ui-covers.rsc"
INCLUDE "pages/ui-query2.rsc"
INCLUDE "pages/ui-colour.rsc"
INCLUDE "pages/ui-lengths.rsc"
# The favorites dialogs and their export file.
INCLUDE "pages/ui-favorites.rsc"
INCLUDE "pages/ui-prompt.rsc"
INCLUDE "pages/ui-tabshift.rsc"
INCLUDE "pages/ui-finishing.rsc"
