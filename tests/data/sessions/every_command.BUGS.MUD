0
0: The hatch leads nowhere
