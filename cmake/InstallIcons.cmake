# Run by `cmake --install`: puts each generated icon, icons/kidsaw-<N>.png in the asset folder, into the
# desktop's icon theme as hicolor/<N>x<N>/apps/<KIDSAW_APP_ID>.png. The sizes are the generator's.
file(GLOB icons "${KIDSAW_ICON_DIR}/kidsaw-*.png")
foreach(icon IN LISTS icons)
  string(REGEX REPLACE ".*kidsaw-([0-9]+)\\.png$" "\\1" size "${icon}")
  file(INSTALL "${icon}" DESTINATION "${KIDSAW_ICON_THEME}/${size}x${size}/apps" RENAME "${KIDSAW_APP_ID}.png")
endforeach()
