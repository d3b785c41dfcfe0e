# Installing the game the way a Linux family's other games are installed: the programs in
# bin/, the asset pack under share/pebblebrook/, a menu entry, icons, AppStream metadata with
# screenshots, man pages; and a Debian package of the same through CPack.
include(GNUInstallDirs)

set(PB_APP_ID com.quillmoor.Pebblebrook)
set(PB_PACKAGING ${PROJECT_SOURCE_DIR}/packaging/linux)
# Where an installed program finds its assets, relative to its own bin/ folder.
set(PB_INSTALLED_ASSETS ${CMAKE_INSTALL_DATADIR}/pebblebrook/assets)

if(TARGET pebblebrook-headless)
  install(TARGETS pebblebrook-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET pebblebrook)
  install(TARGETS pebblebrook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(PB_ASSETS)
  install(DIRECTORY ${PB_ASSET_DIR}/ DESTINATION ${PB_INSTALLED_ASSETS}
          PATTERN ".stamp*" EXCLUDE PATTERN "icons" EXCLUDE)
  foreach(size 16 24 32 48 64 128 256 512)
    install(FILES ${PB_ASSET_DIR}/icons/${size}x${size}/pebblebrook.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${PB_APP_ID}.png)
  endforeach()
endif()

install(FILES ${PB_PACKAGING}/${PB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PB_PACKAGING}/${PB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages and the changelog are installed compressed, without a time stamp in the gzip
# header, so the package is the same bytes from build to build.
set(compressed ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${compressed})
set(gzipped "")
foreach(file pebblebrook.6 pebblebrook-headless.6 changelog)
  add_custom_command(OUTPUT ${compressed}/${file}.gz
    COMMAND gzip -9 -n -c ${PB_PACKAGING}/${file} > ${compressed}/${file}.gz
    DEPENDS ${PB_PACKAGING}/${file})
  list(APPEND gzipped ${compressed}/${file}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${gzipped})
install(FILES ${compressed}/pebblebrook.6.gz ${compressed}/pebblebrook-headless.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PB_PACKAGING}/copyright ${compressed}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pebblebrook)

# The AppStream screenshots, taken by the headless runner from the playthroughs and installed
# beside the metadata's other files under the names it gives them.
if(TARGET pebblebrook-headless AND PB_ASSETS)
  set(shots ${CMAKE_BINARY_DIR}/screenshots)
  set(pictures menu shopping hand-wash drying pressing)
  set(sources menu:menu-1-start shopping:shopping-4-burst handwash:hand-wash-07-scrubbing
              drying:drying-04-all-hang pressing:pressing-07-done)
  set(commands "")
  set(outputs "")
  list(LENGTH pictures count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    list(GET pictures ${i} picture)
    list(GET sources ${i} source)
    string(REPLACE ":" ";" source "${source}")
    list(GET source 0 script)
    list(GET source 1 shot)
    list(APPEND commands
      COMMAND $<TARGET_FILE:pebblebrook-headless> --assets ${PB_ASSET_DIR} --auto-host --no-draw
              --script ${PROJECT_SOURCE_DIR}/scripts/play/${script}.txt --shots ${shots}/${script}
      COMMAND ${CMAKE_COMMAND} -E copy ${shots}/${script}/${shot}.png ${shots}/${picture}.png)
    list(APPEND outputs ${shots}/${picture}.png)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shots}/menu ${shots}/shopping ${shots}/handwash
            ${shots}/drying ${shots}/pressing
    ${commands}
    DEPENDS pebblebrook-headless asset_pack
    COMMENT "Taking the AppStream screenshots")
  file(MAKE_DIRECTORY ${shots})
  add_custom_target(appstream_screenshots ALL DEPENDS ${outputs})
  install(FILES ${outputs} DESTINATION ${CMAKE_INSTALL_DATADIR}/pebblebrook/screenshots)
endif()

# The Debian package: the same files under /usr, dependencies worked out from the programs'
# shared libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pebblebrook)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR Quillmoor)
set(CPACK_PACKAGE_CONTACT "Quillmoor <games@quillmoor.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "laundry day game for young children")
set(CPACK_PACKAGE_DESCRIPTION "Drive to the mall, buy seven things for the baby, drive home, wash the new
clothes by hand or in the machine, hang them to dry, iron them and end on a
photo of the room. Spoken prompts and a pulsing picture show every step.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs live in bin/, not games/, so the package's section is the children's other
# home in the archive.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quillmoor.com/pebblebrook)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
