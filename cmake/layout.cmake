# Where an installed game lives, below CMAKE_INSTALL_PREFIX: the binary in games/ and its assets in
# share/games/doubletake (Debian's places for games). The asset finder looks there, both relative to the
# binary (an unpacked package, a relocated prefix) and at the absolute path chosen at build time.
set(DT_INSTALL_BINDIR games)
set(DT_INSTALL_DATADIR share/games/doubletake)
file(RELATIVE_PATH DT_ASSETS_FROM_BINARY /${DT_INSTALL_BINDIR} /${DT_INSTALL_DATADIR})
add_compile_definitions(DT_INSTALLED_ASSETS="${CMAKE_INSTALL_PREFIX}/${DT_INSTALL_DATADIR}"
                        DT_INSTALLED_ASSETS_FROM_BINARY="${DT_ASSETS_FROM_BINARY}")
