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
# The colour processing pictures beside their combo, one for each value of
# the processing (the standard way or sharp text, and 0 to 5 dots); the
# second set, on a narrower sheet, is for the page of monochrome models.
BITMAP 5341 "ui-colour/b5341.bmp"
BITMAP 5342 "ui-colour/b5342.bmp"
BITMAP 5343 "ui-colour/b5343.bmp"
BITMAP 5344 "ui-colour/b5344.bmp"
BITMAP 5345 "ui-colour/b5345.bmp"
BITMAP 5346 "ui-colour/b5346.bmp"
BITMAP 5347 "ui-colour/b5347.bmp"
BITMAP 5348 "ui-colour/b5348.bmp"
BITMAP 5349 "ui-colour/b5349.bmp"
BITMAP 5400 "ui-colour/b5400.bmp"
BITMAP 5401 "ui-colour/b5401.bmp"
BITMAP 5402 "ui-colour/b5402.bmp"
BITMAP 5403 "ui-colour/b5403.bmp"
BITMAP 5404 "ui-colour/b5404.bmp"
BITMAP 5405 "ui-colour/b5405.bmp"
BITMAP 5406 "ui-colour/b5406.bmp"
BITMAP 5407 "ui-colour/b5407.bmp"
BITMAP 5408 "ui-colour/b5408.bmp"
# The colour engine pictures: the engine off, and its settings 3 to 6.
BITMAP 5334 "ui-colour/b5334.bmp"
BITMAP 5337 "ui-colour/b5337.bmp"
BITMAP 5338 "ui-colour/b5338.bmp"
BITMAP 5339 "ui-colour/b5339.bmp"
BITMAP 5340 "ui-colour/b5340.bmp"
