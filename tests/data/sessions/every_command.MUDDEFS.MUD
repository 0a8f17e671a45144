V0.50 Definition file
Brief: FALSE
Colors: TRUE
Compact: FALSE
Exits: TRUE
Track: FALSE
Palette: 1
OffSet: 0
Defeault: ROOM
DefWorld: WORK.WLD
DefMob: WORK.MOB
DefExit:
~
DefExtra:
CANDLES WAX
Tall wax candles stand in a row.
~
DefDesc:
~
MapNumbers: FALSE
