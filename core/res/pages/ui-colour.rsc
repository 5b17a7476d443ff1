# The colour matching pictures of the quality page, one for each way of
# matching the colours: none, by the driver, by the system, by the printer.
# Drawn by tools/pictures/make_pictures.py; magenta is the transparency key.
BITMAP 5317 "ui-colour/b5317.bmp"
BITMAP 5318 "ui-colour/b5318.bmp"
BITMAP 5399 "ui-colour/b5399.bmp"
BITMAP 5320 "ui-colour/b5320.bmp"
# The rendering pictures beside the intent combo, one for each rendering the
# sample describes: automatic, photographs, presentations, line art, text.
BITMAP 5321 "ui-colour/b5321.bmp"
BITMAP 5322 "ui-colour/b5322.bmp"
BITMAP 5323 "ui-colour/b5323.bmp"
BITMAP 5324 "ui-colour/b5324.bmp"
BITMAP 5325 "ui-colour/b5325.bmp"
