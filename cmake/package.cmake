# Install rules and the Debian package (`make package`): the binary in games/, the assets in
# share/games/doubletake, a desktop entry, the icon at the usual sizes, AppStream metainfo, a man page, a
# changelog and a machine-readable copyright file made from the credits under assets/.
option(DT_PACKAGE "Make the icon sizes, man page and copyright file for installing and packaging" OFF)
option(DT_SYSTEM_FONTS "Leave the fonts out; the game then reads Debian's (fonts-noto-core, fonts-comfortaa)" ON)

set(DT_VERSION 0.1.0)
set(DT_APP_ID io.github.doubletake.DoubleTake)
set(DT_DIST ${DT_ROOT}/dist/linux)

install(TARGETS doubletake RUNTIME DESTINATION ${DT_INSTALL_BINDIR})
set(dt_asset_excludes PATTERN "CREDITS.md" EXCLUDE)
if(DT_SYSTEM_FONTS)
  list(APPEND dt_asset_excludes PATTERN "fonts" EXCLUDE)
endif()
install(DIRECTORY ${DT_ROOT}/assets/ DESTINATION ${DT_INSTALL_DATADIR} ${dt_asset_excludes})
install(FILES ${DT_DIST}/doubletake.desktop DESTINATION share/applications)
install(FILES ${DT_DIST}/${DT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${DT_DIST}/doubletake.svg DESTINATION share/icons/hicolor/scalable/apps)

if(DT_PACKAGE)
  find_program(DT_RSVG rsvg-convert REQUIRED)
  find_program(DT_GZIP gzip REQUIRED)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(out ${CMAKE_BINARY_DIR}/dist)
  set(made "")
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(png ${out}/icons/${size}x${size}/doubletake.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${size}x${size}
      COMMAND ${DT_RSVG} -w ${size} -h ${size} ${DT_DIST}/doubletake.svg -o ${png}
      DEPENDS ${DT_DIST}/doubletake.svg VERBATIM)
    list(APPEND made ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  # Debian wants both compressed with -9n (no name, no time stamp), so they are byte-for-byte repeatable.
  add_custom_command(OUTPUT ${out}/doubletake.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${DT_GZIP} -9n -c ${DT_DIST}/doubletake.6 > ${out}/doubletake.6.gz
    DEPENDS ${DT_DIST}/doubletake.6)
  add_custom_command(OUTPUT ${out}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${DT_GZIP} -9n -c ${DT_DIST}/changelog > ${out}/changelog.gz
    DEPENDS ${DT_DIST}/changelog)
  file(GLOB dt_credits CONFIGURE_DEPENDS ${DT_ROOT}/assets/*/CREDITS.md ${DT_ROOT}/assets/*/*/CREDITS.md)
  set(fonts_flag "")
  if(DT_SYSTEM_FONTS)
    set(fonts_flag --system-fonts)
  endif()
  add_custom_command(OUTPUT ${out}/copyright
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${Python3_EXECUTABLE} ${DT_DIST}/make-copyright.py ${DT_ROOT}/assets ${out}/copyright ${fonts_flag}
    DEPENDS ${DT_DIST}/make-copyright.py ${dt_credits})
  list(APPEND made ${out}/doubletake.6.gz ${out}/changelog.gz ${out}/copyright)
  add_custom_target(dt_dist_files ALL DEPENDS ${made})
  install(FILES ${out}/doubletake.6.gz DESTINATION share/man/man6)
  install(FILES ${out}/copyright DESTINATION share/doc/doubletake)
  install(FILES ${out}/changelog.gz DESTINATION share/doc/doubletake RENAME changelog.gz)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME doubletake)
set(CPACK_PACKAGE_VERSION ${DT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Double Take developers <doubletake@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spot-the-difference puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Two versions of one photograph stand side by side; the right one has
been altered in a few places. Tap or click where they differ, zoom and pan both
pictures together, and ask for a hint when stuck. Three tutorial levels lead
into packs of levels that unlock in order.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game loads SDL_mixer and SDL_image itself when it first needs them, so the library scan does not
# see them.
set(dt_depends "libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
if(DT_SYSTEM_FONTS)
  string(APPEND dt_depends ", fonts-noto-core, fonts-comfortaa")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${dt_depends}")
include(CPack)
