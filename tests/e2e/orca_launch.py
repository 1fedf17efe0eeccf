#!/usr/bin/python3
# Starts the Orca screen reader installed on the system, with its default settings, as its own
# launcher (/usr/bin/orca) does, but in a way tests can read:
#   orca_launch.py LOG PREFERENCES
# writes Orca's debug log to the file LOG a line at a time (Orca's launcher leaves it buffered until
# it exits) and keeps Orca's preferences in the folder PREFERENCES (empty: the defaults). Unlike
# Orca's launcher, it starts even when another Orca of the same user runs on another desktop: a
# person's own screen reader does not stop the tests, and the tests do not stop it.
import sys

if len(sys.argv) != 3:
    sys.exit("usage: orca_launch.py LOG PREFERENCES")

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca

manager = orca.getSettingsManager()
if not manager:
    sys.exit("Orca has no settings manager")
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
