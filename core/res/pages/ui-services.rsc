# Texts of the page framework's shared services: option rows, help,
# tooltips, page helpers, units and ranges, and access keys in labels.

# Drawn after a text cut to fit its place.
STRING 477 "..."
