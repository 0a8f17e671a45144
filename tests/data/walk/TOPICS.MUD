Lines before the first topic are never shown.
#LOOK
Look around.
#
#goto Jump
Jump anywhere.
Second line.
#secret stuff
Hush.
#LAST
The last topic is not closed.
Its final line is shown too.
