// libvivagame.so: the game library's shell; its entry points and subsystems are linked in here.
