# The settings pictures of the pages: the bitmaps and icons that the
# bitmap-table controls and the plain pictures compose (see
# ui/pages/src/pictures/). Made by tools/pictures/make_pictures.py.
INCLUDE "ui-pictures.bitmaps.rsc"
