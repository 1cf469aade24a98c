# Embedded resources. Each resource family adds its files to its own binary-data target here.
