# Puts the site together in SITE, at build time: the page made from the
# window's table (GENERATED), with the information icon in it; one style
# sheet, the page's own and the buttons' places; one script, the program
# (PROGRAM) and then the page's behaviour; the icons, the buttons' font
# with its licence and Termwise's licence; and the service worker with the
# list of them all and a version that follows their contents, so that a
# changed site replaces the cached one. Each file fewer is a request
# fewer before the buttons work.
#   cmake -DSOURCE=... -DGENERATED=... -DPROGRAM=... -DICONS=... -DFONT=...
#         -DFONT_LICENSE=... -DLICENSE=... -DSITE=... -P make-site.cmake
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/icons" "${SITE}/fonts")
file(READ "${GENERATED}/index.html" page)
file(READ "${SOURCE}/information.svg" icon)
string(STRIP "${icon}" icon)
string(REPLACE "@INFORMATION_ICON@" "${icon}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")
file(READ "${SOURCE}/style.css" style)
file(READ "${GENERATED}/layout.css" places)
file(WRITE "${SITE}/termwise.css" "${style}\n${places}")
file(READ "${PROGRAM}" program)
file(READ "${SOURCE}/page.js" behaviour)
file(WRITE "${SITE}/termwise.js" "${program}\n${behaviour}")
file(COPY "${GENERATED}/manifest.webmanifest" DESTINATION "${SITE}")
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
