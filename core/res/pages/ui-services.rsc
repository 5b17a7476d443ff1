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
