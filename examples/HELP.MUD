Roomkit help file. Topic lines start with '#' and name the commands.
#LOOK
LOOK                - shows the location you are in, in full.
LOOK <keyword>      - shows an extra description, e.g. LOOK ALTAR, or an
                      object or mobile the zone's resets place here: an
                      object's extra description for the word, else how
                      it lies there; a mobile's own description.
LOOK <direction>    - shows what you see in that direction.
Below the exits LOOK lists the objects lying in the location and the
mobiles standing there, as the resets of the world's zone files place
them: the world as a player finds it after a reset. Moving into a
location shows them too (not in brief mode).
Abbreviations: L, LO, LOO, X, EXA, EXAM, EXAMINE.
#INVENTORY
INVENTORY shows what you carry. Builders travel light.
#STAT
STAT          - raw contents of the default record (see DEFAULT).
STAT ROOM     - every field of the current location, each door's key by
                name, and what the resets place there.
STAT MOBILE   - every field of the current mobile (STAT CHAR too), and
                where the resets load it, with what it carries and wears.
STAT OBJECT   - every field of the current object (see SWITCH OBJECT), its
                type, flags and values by the names of the world's game,
                and where the resets load it.
STAT OBJECT <Object#> - the same for that object, as its file holds it.
STAT ZONE     - the zone of the current location and its resets as a tree,
                nested as the game runs them, under the room each acts in;
                an M or O: the copies in the world after it at boot.
STAT ZONE <Zone#>     - the same for that zone.
STAT WORLD    - the world file: size, number and range of locations;
                in a world directory every zone file with its count,
                range and size.
STAT <Room#>  - goes to that location and shows it.
Objects and zones are read from the .OBJ and .ZON files beside the world
file, or from obj/ and zon/ of a world directory (STAT ZONE then names
the zone's own file). Zone files are changed only by SAVE ZONE; objects
only by SAVE OBJECT and PURGE OBJECT.
#GOTO JUMP
GOTO <Room#> jumps to any location of the world file.
Numbers from 1 to 999 have the OFFSET added.
#BOUNCE
BOUNCE makes you bounce around for a while.
#SMILE
SMILE makes you smile happily.
#SWITCH
SWITCH <Mobile#> or SWITCH <keyword> makes another mobile the current
one, e.g. SWITCH 2 or SWITCH GUARD. A changed mobile is offered for
saving first.
SWITCH OBJECT <Object#> or SWITCH OBJECT <keyword> makes another object
the current one, e.g. SWITCH OBJECT 3012 or SWITCH OBJECT KEY; EDIT
OBJECT, SAVE OBJECT, RESTORE OBJECT, PURGE OBJECT and STAT OBJECT act on
it. A changed object is offered for saving first.
#SHOW
SHOW          - lists the numbers and names of all mobiles; a key stops it.
SHOW <word>   - lists the mobiles whose keywords hold that word.
SHOW OBJECTS  - lists the numbers, names and types of all objects.
SHOW OBJECTS <word> - lists the objects whose keywords hold that word.
A listing taller than the screen waits at -- More -- (see HELP MORE).
#TIME
TIME shows the time of day.
#QUIT
QUIT ends Roomkit. A changed location, mobile or object is offered for
saving first, and your settings are written to MUDDEFS.MUD with the world file
or world directory in use, offered at the next start. To start on a
world at once: roomkit DIR (a world directory: wld/index, mob/index,
obj/index, zon/index and their zone files) or roomkit WORLD.WLD
[MOBILES.MOB].
#SAVE
SAVE, SAVE ROOM, SAVE MOBILE or SAVE OBJECT writes the current record
back into its data file; an object goes into the .OBJ file beside the
world file, or obj/ of a world directory, each field you did not change
in the bytes it was read from. The previous version of the file is kept
as BACKUP.WLD, BACKUP.MOB or BACKUP.OBJ. In a world directory the record
goes into its own zone file (a new one into the file of the zone whose
range holds its number) and the previous version is kept beside it as,
e.g., wld/30.wld.bak.
SAVE ZONE writes the current zone's resets, as LOAD, UNLOAD and DOOR ...
CLOSED/LOCKED changed them, into its zone file (kept before as BACKUP.ZON,
or zon/30.zon.bak). Resets you did not change keep their bytes, comments
and blank lines included. Leaving the zone or quitting asks to save it.
#RESTORE
RESTORE, RESTORE ROOM, RESTORE MOBILE or RESTORE OBJECT throws away your
changes and reads the record again from its data file.
#PURGE
PURGE, PURGE ROOM, PURGE MOBILE or PURGE OBJECT removes the current
record from its data file. It stays in memory; SAVE puts it back. Before
it asks, PURGE lists what still names the record: the exits of other
locations that lead to it and the zones' resets that place something
there or load it; CHECK then lists the door keys that name a purged
object.
#HELP
HELP           - the list of commands.
HELP ?         - the subjects this help file knows.
HELP <command> - help on one command, e.g. HELP LINK.
#INFO
INFO tells you about Roomkit.
#SCORE
SCORE shows the current mobile as a player's score sheet.
#WHO
WHO lists the players. You are the current mobile.
#FUCK
Charming.
#QZB
QZB names the makers of Roomkit.
#SECRET
SECRET tells you a secret. Try it more than once.
#BUG
BUG <text> writes the location number and your text to BUGS.MUD, so
you can note what to fix later. BUG alone notes just the number.
TYPO and BUGS do the same.
#CHECK
CHECK [ALL] checks the world as its game boots it, from the data files
as they are on disk. The game is told from the files: a world directory
is CircleMUD's (tbaMUD's when its lines are tbaMUD's widened ones),
single files are DikuMUD's unless their lines say otherwise (a line
"Family: tbaMUD" in MUDDEFS.MUD names the game instead).
The report says first whether the game boots the world, then lists the
errors by weight, each as file:line: record: text:
  will not boot: what the game's loader stops on (a file without its
    "$", a text without its "~", a numbers line that does not read, a
    reset line that breaks the zone's count, a location out of its
    zones' order, no mortal start room, a listed file not there),
  disabled at boot: what the game drops (an exit to a location that
    does not exist, a reset naming a record that does not exist, a
    reset command it does not know, a G or E with no mobile loaded
    before it, a P whose container is not in the world, an E to a
    position outside 0 to 17 or to one worn already),
  wrong in play: doors that do not match the other side, locations no
    exit reaches in a zone that is reached, exits into a place with no
    way back, locations without a name or a description, numbers used
    twice or out of order, locked doors no key opens or whose key no
    reset loads, equipment worn where it cannot be, resets whose "if"
    never holds (a zone's first command, or behind one that never
    succeeds), a max the zone's commands before it always fill, a P
    into a container no command before it in its zone loads (it takes
    the newest copy in the world), objects the game reads wrongly
    (values wrong for the type: a weapon without dice, a locked
    container without a key, a liquid, spell or level outside the
    game's tables; a weight or rent below 0; door and container keys
    that are no KEY object).
Then it counts the information by kind: one-way exits, zones no exit
reaches (portals, teleports or scripts may), records Roomkit does not
read whole or that stand behind an end marker, keys naming no object,
records no reset loads, objects to be carried whose wear flags lack
TAKE and the like. CHECK ALL lists the information
too. A door key of 0 or -1 on a door no reset locks is no finding. A
report taller than the screen waits at -- More -- (see HELP MORE).
Reach is followed from the game's start rooms (3001, 1204 and 1202;
DikuMUD's 3001), or from those of a last line "StartRooms: N M" in
MUDDEFS.MUD.
Outside Roomkit: roomkit --check WORLD [MOBILES], or roomkit --check DIR
for a world directory, prints the same report (--all lists everything,
--json one object a finding, --start N,M the start rooms); its exit
status is 0 when no error was found, 1 for errors, 4 when the game will
not boot the world.
#DIFF
DIFF shows what SAVE would write for the current record against the
record in the file, field by field, each with its new and old value:
  0 name: The Old Workshop (was The Builder's Workshop)
  0 north exit: to 3014 (was 1)
DIFF alone takes the default editor's record (see HELP DEFAULT); DIFF R
the location, DIFF M the mobile, DIFF O the object. Nothing changed says so; a record not in
the file yet is one SAVE would add.
Outside Roomkit: roomkit --diff A B compares two world files of one kind
(.wld, .mob, .obj, .zon) or two world directories record by record, in
number order: the records only in A ("3090 removed: ..."), only in B
("3090 added: ..."), and the fields that differ in the others, a zone's
reset commands as "zone 30 command 14: M 0 3062 2 3014 added". Its exit
status is 0 when they are the same, 1 when they differ, 2 on trouble.
#UNDO
UNDO takes back the last step of the session, UNDO <n> the last n. A step
is one command that changed something: a quick edit (RNAME, RFLAGS, LINK,
ZONE, AREA ...), leaving an editor with changes, a location made in track
mode, DIG and DOOR (both locations at once), RCOPY, RCREATE, OCREATE,
OCOPY, PURGE, RESTORE, and a "no" to "... not saved. Save it now?" (the
changes given up: UNDO brings them back).
A step not saved yet is taken back in memory. A step already saved is
taken back in the file at once, through BACKUP.WLD (.MOB, .OBJ) as SAVE
writes, and UNDO tells each record it wrote back; a PURGE taken back puts
the record back where it stood in its file. A SAVE belongs to the last
change it wrote: taking that change back takes the save back too, and the
earlier changes the same SAVE wrote are then in memory, not saved, again.
When another program has changed the file since, UNDO says so and changes
nothing. You are taken to the record the step changed.
UNDO back to the start of the session leaves the files byte for byte as
the session found them. A change of a zone is a step too: LOAD, UNLOAD,
DOOR ... CLOSED or LOCKED (its two locations and D commands as one step),
the reset and zone editors, and a "no" to "Zone N not saved". A SAVE ZONE
taken back writes the zone file back; the resets run again, so LOOK and
the doors follow. See also REDO and HISTORY.
#REDO
REDO puts back the last step UNDO took back, REDO <n> the last n, in the
files too when they were saved. Any new change (or save) ends what REDO can
put back. See UNDO.
#HISTORY
HISTORY lists the steps of the session, newest first: the number, the
command, the records it touched, and whether it is saved, not saved,
undone (REDO puts it back) or has nothing to save (RESTORE, changes given
up). See UNDO.
#VAR
VAR shows Roomkit's internal counters and flags.
#BRIEF
BRIEF switches between brief mode (no descriptions when you move) and
verbose mode.
#COMPACT
COMPACT switches the empty separating lines off and on.
#EXITS
EXITS switches the exits line under each location off and on.
In the exits line, (north) has a door and [north] leads nowhere yet.
#COLOR
COLOR switches colours off and on.
#PALETTE
PALETTE shows the palette in use; PALETTE <1-4> picks another.
#TRACK
TRACK switches track mode on and off. In track mode, walking where no
exit is asks where a new exit should lead, and can make the location
there, blank or as a copy of another one.
#EDIT
EDIT, EDIT ROOM, EDIT MOBILE or EDIT OBJECT opens the full-screen editor;
EDIT OBJECT <Object#> makes that object the current one first.
EDIT RESETS edits the reset commands of this location, EDIT ZONE the
header of its zone: see HELP RESETS.
Arrows move the bar, Enter edits, Esc goes to QUIT and leaves.
On Description: Ctrl-C copies, Ctrl-X cuts, Ctrl-P pastes, Ctrl-E erases.
Edit Exits, the exit table: a row for each direction and one for the exit
buffer (<BUFFER>); Up and Down pick the row, Left and Right the column.
  Dir   Enter edits the exit's description. Ctrl-C copies it into the
        buffer, Ctrl-X cuts it there, Ctrl-P pastes the buffer over it,
        Ctrl-E erases it.
  Link  Enter types where the exit leads: a Room# (1 to 999 get the
        OFFSET), -1 for nowhere yet; -2, less or no number removes it.
  Door  Space steps the door: none (-), ND a door, PP a pick-proof one.
        Enter types the door's keywords, e.g. gate wooden.
  Key   Enter types the number of the object that unlocks the door; 0,
        less or no number is no key.
  <BUFFER> Enter edits the buffer's text, Ctrl-E erases it.
  Esc leaves the table.
A record of tbaMUD's layout lists its flags and sectors by tbaMUD's
names, eight a page: PgUp and PgDn turn the page, Space or Enter marks,
and Enter on Word 2, 3 or 4 types that word of flags as a number. A
mobile of tbaMUD's layout or of type E has Named Values: Enter changes a
"Name: value" line (emptied, it goes), Del removes it, <New value> adds
one, and Type switches between S and E.
The object editor has every field of the object's layout, named as the
world's family names them (DikuMUD, CircleMUD 3.0 or tbaMUD, and tbaMUD
for every object of tbaMUD's layout): Type and the flags from lists,
Values named by the type (a spell, a liquid or an attack typed by name
or number, lock bits from a list, Enter switches Poisoned and Corpse),
Weight/Cost (and tbaMUD's level and timer), Affects typed as LOCATION
modifier (HITROLL 2; emptied or Del, it goes), Extras as in the room
editor, and tbaMUD's Perm Affects and Triggers (by number, named from
trg/). A value outside the game's tables is refused; the field keeps its
value.
#OFFSET
OFFSET shows the offset; OFFSET <n> sets it. The offset is added to
location and mobile numbers from 1 to 999 that you type, so that short
numbers reach the rooms of your zone.
#DEFAULT
DEFAULT ROOM, DEFAULT MOBILE or DEFAULT OBJECT picks what EDIT, SAVE,
RESTORE, PURGE and STAT work on when you name nothing.
#GET DROP
GET and DROP: a builder carries nothing, and these only answer as a
player's would. The objects of the world's object files are edited with
EDIT OBJECT and written with SAVE OBJECT, never moved: LOOK shows those
that the resets place in a location and LOOK <keyword> one of them; STAT
OBJECT <Object#> shows an object's record and where the resets load it;
SHOW OBJECTS lists them; FIND finds them by the words of their names and
descriptions. A door's key is an object number: STAT names it, and DOOR
tells a key that names no object or an object that is no key.
#OPEN CLOSE LOCK UNLOCK PICK
OPEN <keyword> [direction], CLOSE, LOCK, UNLOCK and PICK work on the
doors of the location, e.g. OPEN GATE or OPEN GATE EAST. A closed door
blocks your way. Door states are remembered until you quit.
#NORTH EAST SOUTH WEST UP DOWN GO
N, E, S, W, U, D (or GO <direction>) move you through an exit.
An exit to a location that does not exist offers to make it.
#RNAME
RNAME shows the location's name; RNAME <name> changes it, as typed.
#RCOPY
RCOPY <Room#> copies another location into this one, except the exits.
#RFLAGS
RFLAGS shows the room flags; RFLAGS <n> sets them (1 dark, 2 death trap,
4 no mobiles, 8 indoors, 128 no magic, 512 private). A location of
tbaMUD's layout has four words of flags: RFLAGS <n1> [<n2> [<n3> [<n4>]]]
sets the first ones given, and the others stay.
#ZONE
ZONE shows the zone number; ZONE <n> sets it.
#AREA
AREA shows the sector type; AREA <n> sets it (0 inside, 1 city, 2 field,
3 forest, 4 hills, 5 mountain, 6 water you can swim, 7 water you can not;
in tbaMUD's layout also 8 in flight, 9 underwater).
#LINK
LINK lists the exits; LINK <direction> <Room#> links an exit.
LINK NORTH -1 makes an exit that leads nowhere; LINK NORTH -2 removes it.
A link to a location that does not exist yet is made, and LINK says so.
#RCREATE
RCREATE <Room#> starts a new, empty location with that number, described
as "This room is not yet described." until you write its description.
#OCREATE
OCREATE           - a new, blank object as the current one, numbered as DIG
                    numbers a new location: the lowest free number of the
                    zone you stand in.
OCREATE <Object#> - the same with that number.
SAVE OBJECT writes it into the file of the zone whose range holds its
number. Numbers from 1 to 999 get the OFFSET.
#OCOPY
OCOPY <from#> [<to#>] - a copy of object <from#> as a new object, <to#> or
                        the lowest free number of your zone, made the
                        current one; SAVE OBJECT writes it.
#DIG
DIG <direction>         - digs a new location in that direction, with
                          the way back. It takes the lowest free number from
                          the zone's first on (zone 30: 3000 and up).
DIG <direction> <Room#> - links this location and that one both ways; a new
                          number makes a new, blank location.
Both locations are saved at once, and you stand in the new one. Save or
restore a changed location first. Numbers from 1 to 999 get the OFFSET.
A new location has no name and the one line "This room is not yet
described." until you write them; CHECK lists a location without either.
#DOOR
DOOR <direction> <keywords> [<key#>]  - makes the exit a door, e.g.
                                        DOOR EAST GATE WOODEN 3012.
DOOR <direction> <keywords> <key#> PICKPROOF - a door that can't be picked.
DOOR <direction> NONE                 - takes the door away.
DOOR <direction>                      - shows the door.
DOOR <direction> ... CLOSED or LOCKED - the door starts closed or locked
DOOR <direction> OPEN|CLOSED|LOCKED     (a D reset of the zone, both sides).
The door is made on both sides when the location behind has the exit back,
and both are saved at once. Save or restore a changed location first.
A key that names no object of the world, or an object that is no key,
is told; the door is made all the same.
#MAP
MAP shows the locations around you, north up and east to the right:
@ is you, # a location, ^ v and X one with exits up, down or both; - and |
are exits, + a door, . and : an exit to a location drawn elsewhere on the
map, ? an exit that leads nowhere. MAP <n> shows only n steps around you.
MAP NUMBERS [<n>] draws each location as its number instead, with its
mark behind it (3001@ is you, 3001^ has an exit up, 3001v down, 3001X
both); fewer fit across the screen. MAP NUMBERS ON makes MAP draw the
numbers from now on (kept in MUDDEFS.MUD), MAP NUMBERS OFF the symbols.
#FIND
FIND <words> lists the locations, mobiles and objects whose names,
keywords or descriptions hold the words, as one text and in any case:
FIND FOUNTAIN, FIND WORN STONE. Each comes with its kind, number and zone
and the line that holds the words, e.g.
  Room 1, zone 30: ...of a small cobbled square. A worn stone fountain
It reads the files as they are on disk, not a change you have not saved.
#LOAD
LOAD MOBILE <Mobile#> [<max>]  - the zone loads the mobile here, up to max
LOAD OBJECT <Object#> [<max>]    copies in the world (1 when not given).
The reset goes behind this location's last one; LOOK shows what the boot
loads at once. A number no record has is refused: make the record first.
SAVE ZONE writes the zone file.
#UNLOAD
UNLOAD [MOBILE|OBJECT] <number> removes this location's reset that loads
it, with what depends on it (G, E, P) after a question. SAVE ZONE writes it.
#RESETS
EDIT RESETS lists the reset commands that act on this location in the zone
file's order, nested as the game runs them: each M (a mobile) with the G
(given) and E (equipped) behind it, each object with the P (put into it),
the D (a door's starting state) and the R (an object removed). An M or O
gives the copies in the world right after it ran at boot ("2 of max 5");
the text window shows the line under the bar as the file holds it.
  M, O   a mobile or an object loaded here: its number or its words
         (BLACK CAT), then its max (Enter: 1).
  G, E   an object given to the mobile under the bar, or equipped at a
         wear position by name (wield, hold, body, head, light, rfinger,
         neck1, about, waist, ...): refused, with the reason, where the
         object's wear flags do not allow it.
  P      an object put into the object under the bar (a container).
  D      a door's starting state: open, closed or locked.
  R      an object taken out of this location at each reset.
  Enter  the max of the command under the bar, or its door's state.
  Del, X deletes it with the commands that depend on it, after a question.
  -, +   moves it (with what depends on it) up or down among this
         location's commands.
  Esc    leaves. A G, E or P runs only when the command it follows did:
         its "if" flag is set for it. SAVE ZONE writes the zone.
EDIT ZONE edits the zone's header: its name, lowest and highest number
(a lowest above the highest is refused; a DikuMUD zone's lowest is the
top of the zone before it, and is only shown), lifespan, reset mode
(Never, When empty, Always) and, on tbaMUD, its builders, four words of
flags and the lowest and highest level.
#WHERE
WHERE <Mobile#/Object#> lists every reset command of the world that loads
it: the zone and line, the room it acts in, its max and what a boot made
of it ("loaded one", "none: at its max already"). WHERE MOBILE <n> and
WHERE OBJECT <n> ask for one kind where a number is both.
#MORE PAGER
A listing taller than the screen (CHECK, STAT, SHOW, HELP, FIND ...)
waits at a line -- More -- at the bottom:
  Space or PgDn  the next screen      Enter or Down  the next line
  B or PgUp      a screen back        Up             a line back
  /              type a text: the screen from the next line that holds it
  Q or Esc       stop the listing
From a script (transcript mode) listings are written whole.
#
