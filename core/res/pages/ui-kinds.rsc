# Texts of the control kinds: what an edit box says when a typed text
# breaks its field's rules (the feature's name, then its limits), the
# characters a typed number may have, and the mark of a list entry whose
# feature only shows its state.

# A text of min to max characters whose most double-byte characters are
# max / 2 (arguments: name, min, max, max, max / 2).
STRING 425 "%1s takes %2d to %3d characters (at most %4d letters, or %5d double-byte characters)."
STRING 445 "%1s takes %2d to %3d letters and digits."
STRING 447 "%1s takes %2d to %3d digits."
STRING 737 "%1s takes at most %2d characters."
STRING 738 "%1s takes %2d to %3d characters without spaces."
STRING 743 "%1s takes %2d to %3d characters."
STRING 2011 "%1s takes %2d to %3d characters of the printer's character set."

# Typed numbers: the digits (byte ranges in hexadecimal, low and high byte
# of each) and,
# for fixed-point numbers, the separator of string 9241 and a sign.
STRING 9219 "30,39,2D,2E"

# The value text of a listed feature that only shows its state.
STRING 5157 "(fixed)"

# The marks of list entries: an unchecked and a checked entry, an item in
# conflict with the present settings (states 2, 10 to 13) and one whose
# choice changes other settings (states 3 and 5). Drawn 16 pixels square.
ICON 252 "ui-kinds/check_off.ico"
ICON 253 "ui-kinds/check_on.ico"
ICON 859 "ui-kinds/conflict.ico"
ICON 384 "ui-kinds/changes.ico"
