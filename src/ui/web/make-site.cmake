# Puts the site together in SITE, at build time: the page's own files, the
# ones made from the window's table (GENERATED), the program (PROGRAM),
# the icons, the buttons' font with its licence and Termwise's licence,
# and the service worker with the list of them all and a version that
# follows their contents, so that a changed site replaces the cached one.
#   cmake -DSOURCE=... -DGENERATED=... -DPROGRAM=... -DICONS=... -DFONT=...
#         -DFONT_LICENSE=... -DLICENSE=... -DSITE=... -P make-site.cmake
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/icons" "${SITE}/fonts")
file(COPY "${SOURCE}/page.js" "${SOURCE}/style.css" "${SOURCE}/information.svg"
          "${GENERATED}/index.html" "${GENERATED}/layout.css" "${GENERATED}/manifest.webmanifest"
          "${PROGRAM}" DESTINATION "${SITE}")
foreach(side IN ITEMS 32 256 512)
  file(COPY "${ICONS}/termwise-${side}.png" DESTINATION "${SITE}/icons")
endforeach()
file(COPY "${FONT}" DESTINATION "${SITE}/fonts")
configure_file("${FONT_LICENSE}" "${SITE}/fonts/COPYING-ComicNeue.txt" COPYONLY)
configure_file("${LICENSE}" "${SITE}/LICENSE.txt" COPYONLY)

file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(listed "  \"./\"")
set(contents "")
foreach(name IN LISTS files)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND contents "${name} ${digest}\n")
  string(APPEND listed ",\n  \"${name}\"")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 TERMWISE_SITE_VERSION)
set(TERMWISE_SITE_FILES "${listed},\n  \"sw.js\"")
configure_file("${SOURCE}/sw.js.in" "${SITE}/sw.js" @ONLY)
