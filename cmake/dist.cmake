# The ready-to-install folder build/win32/dist: the plug-in, libhunspell.dll
# and the dictionary, exactly what a user copies next to the host's plug-ins.
