# The save routine, the displayer image and the file writers.
