# Texts of the item logic's repairs: the document-monitor rule, and the
# custom papers whose margins were set back to the default.
STRING 2016 "Document monitor registration"
STRING 2017 "On"
STRING 2018 "Off"
STRING 460 "mm"
STRING 729 "- margins set back to the default"
STRING 736 " x "
