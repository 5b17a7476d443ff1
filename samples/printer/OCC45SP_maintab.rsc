# The document settings' main tab: the finishing summary, its button and
# menu, and the finisher pictures.
STRING 4900 "Paper Output"
STRING 4909 "Select &Finishing..."
STRING 4910 "Stapling"
STRING 4911 "Staple Position"
STRING 4912 "Staple Edge"
STRING 4913 "Hole Punching"
STRING 4914 "Folding"
STRING 4915 "Half Fold"
STRING 4916 "Half Fold of Sets"
STRING 4917 "Letter Fold"
STRING 4918 "Z-Fold"
STRING 4919 "&Z-Fold Half Sheets"
STRING 4920 "Z-Fold Binding"
STRING 4921 "Booklet Finishing"
STRING 4922 "Collation"
STRING 4923 "Hole Pattern"
STRING 4924 "Mixed Paper Sizes"
STRING 4931 "Visit the Maker"
STRING 8311 "https://printers.example.com/office/c45/"
BITMAP 4930 "pictures/maker.bmp"
# Positions shown on two lines.
STRING 4925 "Top Left\nof the Page"
STRING 4926 "Right\nEdge"
# The summary box opens its menu when it takes the focus, so it is not the
# first stop of the page (which takes the focus when the page shows).
DIALOG 4900 0 0 400 140
  STYLE DS_CONTROL|WS_CHILD
  CAPTION "Paper Output"
  FONT 8 "MS Shell Dlg"
  LTEXT "&Hole pattern:" 4907 7 106 60 8
  COMBOBOX 4906 70 104 100 60 CBS_DROPDOWNLIST|WS_VSCROLL
  AUTOCHECKBOX "&Mixed paper sizes" 4908 7 122 120 10
  LTEXT "Finishing:" -1 7 7 100 8
  EDITTEXT 4901 7 18 150 62 ES_MULTILINE|ES_READONLY|WS_VSCROLL
  PUSHBUTTON "Select &Finishing..." 4902 7 84 90 14
  LTEXT "" 4903 170 18 32 32
  LTEXT "" 4905 210 18 32 32
  LTEXT "" 4930 170 84 20 8
  PUSHBUTTON "&About..." 4932 183 119 62 14
  LTEXT "Output &colour:" 7401 258 7 70 8
  COMBOBOX 7400 258 18 100 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 7402 364 12 24 24 SS_NOTIFY
  LTEXT "Output &method:" 7404 258 36 70 8
  COMBOBOX 7403 258 47 100 60 CBS_DROPDOWNLIST|WS_VSCROLL
  LTEXT "" 7405 258 66 16 16
  LTEXT "Favorites" 7406 258 86 40 8
  PUSHBUTTON "&Load..." 7407 300 64 94 14
  PUSHBUTTON "&Save..." 7408 300 80 94 14
  PUSHBUTTON "&Edit..." 7409 300 96 94 14
  PUSHBUTTON "Restore &Defaults" 7410 322 119 72 14
END
# The finisher pictures (pictures/finishing/make_pictures.py draws them).
BITMAP 10022 "pictures/finishing/10022.bmp"
BITMAP 10023 "pictures/finishing/10023.bmp"
BITMAP 55120 "pictures/finishing/55120.bmp"
BITMAP 55121 "pictures/finishing/55121.bmp"
BITMAP 55122 "pictures/finishing/55122.bmp"
BITMAP 55123 "pictures/finishing/55123.bmp"
BITMAP 55151 "pictures/finishing/55151.bmp"
BITMAP 55152 "pictures/finishing/55152.bmp"
BITMAP 55153 "pictures/finishing/55153.bmp"
BITMAP 55154 "pictures/finishing/55154.bmp"
BITMAP 55189 "pictures/finishing/55189.bmp"
BITMAP 55190 "pictures/finishing/55190.bmp"
BITMAP 55191 "pictures/finishing/55191.bmp"
BITMAP 55192 "pictures/finishing/55192.bmp"
BITMAP 55193 "pictures/finishing/55193.bmp"
BITMAP 55194 "pictures/finishing/55194.bmp"
BITMAP 55195 "pictures/finishing/55195.bmp"
BITMAP 55196 "pictures/finishing/55196.bmp"
BITMAP 55239 "pictures/finishing/55239.bmp"
BITMAP 55240 "pictures/finishing/55240.bmp"
BITMAP 55241 "pictures/finishing/55241.bmp"
BITMAP 55242 "pictures/finishing/55242.bmp"
BITMAP 55243 "pictures/finishing/55243.bmp"
BITMAP 55244 "pictures/finishing/55244.bmp"
BITMAP 55245 "pictures/finishing/55245.bmp"
BITMAP 55246 "pictures/finishing/55246.bmp"
BITMAP 55247 "pictures/finishing/55247.bmp"
BITMAP 55248 "pictures/finishing/55248.bmp"
BITMAP 55249 "pictures/finishing/55249.bmp"
BITMAP 55250 "pictures/finishing/55250.bmp"
BITMAP 55251 "pictures/finishing/55251.bmp"
BITMAP 55252 "pictures/finishing/55252.bmp"
BITMAP 55678 "pictures/finishing/55678.bmp"
BITMAP 55679 "pictures/finishing/55679.bmp"
BITMAP 55680 "pictures/finishing/55680.bmp"
BITMAP 55681 "pictures/finishing/55681.bmp"
BITMAP 55682 "pictures/finishing/55682.bmp"
BITMAP 55683 "pictures/finishing/55683.bmp"
BITMAP 55684 "pictures/finishing/55684.bmp"
BITMAP 55685 "pictures/finishing/55685.bmp"
BITMAP 58004 "pictures/finishing/58004.bmp"
BITMAP 58005 "pictures/finishing/58005.bmp"
BITMAP 58006 "pictures/finishing/58006.bmp"
BITMAP 58007 "pictures/finishing/58007.bmp"
BITMAP 58014 "pictures/finishing/58014.bmp"

# The about dialog: the version line takes the four parts of the version,
# a text and the detail of the opening.
STRING 4933 "&About..."
STRING 4940 "About"
STRING 4944 "About"
STRING 8303 "Version %1.%2.%3.%4 (%5, %6)"
STRING 8305 "Covers, inserted sheets and exception pages for the printer's job ticket."
STRING 8307 "Special Pages"
STRING 8308 "PCL XL"
DIALOG 4940 0 0 220 130
  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION|WS_SYSMENU
  CAPTION "About"
  FONT 8 "MS Shell Dlg"
  LTEXT "" 4941 7 7 206 18
  LTEXT "" 4942 7 28 206 72
  PUSHBUTTON "Visit the &Maker" 4943 7 109 80 14
  DEFPUSHBUTTON "OK" 1 163 109 50 14
END
