#190
Sword Hums - 103~
1 j 100
~
%echo% The sword hums.
~
#191
Bench Creaks~
1 g 100
~
%echo% The bench creaks.
~
$~
