# Texts of the page framework's shared services: option rows, help,
# tooltips, page helpers, units and ranges, and access keys in labels.

# Drawn after a text cut to fit its place.
STRING 477 "..."

# The context menu of a control: its help.
MENU 3850
  POPUP "Help"
    MENUITEM "&What's This?" 3851
  END
END

# The summary tips over the settings illustration: a feature's name and
# its value, one line each.
STRING 5314 ": "
STRING 5315 "\r\n"

# A number control's range: lower bound, upper bound and the unit, with
# the unit names of the two units.
STRING 730 "(%s - %s %s)"
STRING 2012 "mm"
STRING 2013 "in"

# A chosen file name that breaks a rule: the limits of a name, and the
# path that was refused.
STRING 448 "The file name must be %d to %d characters long (%d double-byte characters), in a folder path of at most %d bytes."
STRING 4716 "The file \"%s\" cannot be used here."

# Labels: the mark of a key string's access key letter, and what follows
# a range caption's name.
STRING 5188 "&"
STRING 466 ":"
# The second unit's name in the unit captions (the first, 460, is the
# item logic's).
STRING 461 "inch"

# The paper summary: the paper, the output paper it is printed on, and the
# zoom that fits it (or none when the pages are laid out otherwise).
STRING 9242 " on "
STRING 9243 " (%d%%)"
STRING 9244 " (several pages a sheet or a poster)"

# Device fonts in the font lists: the two with display names of their own
# (the name, then what it is shown as) and the face that stands for any
# other.
STRING 731 "Courier"
STRING 732 "Letter Gothic"
STRING 733 "Courier"
STRING 734 "Letter Gothic"
STRING 735 "Courier"
