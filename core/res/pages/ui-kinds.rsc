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

# The characters of typed names, comments, slot labels and account codes:
# byte ranges of the system code page in hexadecimal, first and last byte
# of each. Account codes take letters and digits (9235) and the ASCII
# signs (9220); names and labels also take the space and the code page's
# own letters and signs from 80 up (9221); comments also take its quotes,
# dashes and other signs among 80 to 9F (9231). Double-byte code pages'
# characters are ranges of two-byte codes, high byte first (9222), kept
# for a code page that has them.
STRING 9235 "30,39,41,5A,61,7A"
STRING 9220 "21,2F,3A,40,5B,60,7B,7E"
STRING 9221 "20,20,80,80,8A,8A,8C,8C,8E,8E,9A,9A,9C,9C,9E,9F,A0,AC,AE,FF"
STRING 9222 "81,40,9F,FC,E0,40,FC,FC"
STRING 9231 "82,89,8B,8B,91,99,9B,9B"

# The value text of a listed feature that only shows its state.
STRING 5157 "(fixed)"

# The marks of list entries: an unchecked and a checked entry, an item in
# conflict with the present settings (states 2, 10 to 13) and one whose
# choice changes other settings (states 3 and 5). Drawn 16 pixels square.
ICON 252 "ui-kinds/check_off.ico"
ICON 253 "ui-kinds/check_on.ico"
ICON 859 "ui-kinds/conflict.ico"
ICON 384 "ui-kinds/changes.ico"
