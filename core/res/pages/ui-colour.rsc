# The colour matching pictures of the quality page, one for each way of
# matching the colours: none, by the driver, by the system, by the printer.
# Drawn by tools/pictures/make_pictures.py; magenta is the transparency key.
BITMAP 5317 "ui-colour/b5317.bmp"
BITMAP 5318 "ui-colour/b5318.bmp"
BITMAP 5399 "ui-colour/b5399.bmp"
BITMAP 5320 "ui-colour/b5320.bmp"
