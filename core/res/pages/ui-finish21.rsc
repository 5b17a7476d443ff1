# The summary tips over the settings illustration: the names of the lines
# of what is printed on the pages.
STRING 481 "Stamp"
STRING 5122 "Job information"
STRING 5316 "Printed"
