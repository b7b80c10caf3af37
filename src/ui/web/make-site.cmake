# Puts the site together in SITE, at build time: the page made from the
# window's table (GENERATED), with the information icon and the style
# sheet in it (the page's own and the buttons' places); one script: the
# seam (seam.js) with the program's WebAssembly (WASM) and emscripten's
# runtime for it (PROGRAM) in it, and then the page's behaviour; the icons, the
# buttons' font with its licence and Termwise's licence; and the service
# worker with the list of them all and a version that follows their
# contents, so that a changed site replaces the cached one. Each file
# fewer is a request fewer before the buttons work.
#   cmake -DSOURCE=... -DGENERATED=... -DPROGRAM=... -DWASM=... -DICONS=...
#         -DFONT=... -DFONT_LICENSE=... -DLICENSE=... -DSITE=... -P make-site.cmake
# Today's rules, in which a placeholder such as @WASM@ in a quoted
# argument is only text, and never the variable WASM's value.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/icons" "${SITE}/fonts")

file(READ "${GENERATED}/index.html" page)
file(READ "${SOURCE}/information.svg" icon)
string(STRIP "${icon}" icon)
string(REPLACE "@INFORMATION_ICON@" "${icon}" page "${page}")
file(READ "${SOURCE}/style.css" style)
file(READ "${GENERATED}/layout.css" places)
# The places first, so that the style's rules for touch screens and
# narrow windows, which lay the buttons out anew, come after them.
set(style "\n${places}\n${style}")
# Its digest as the policy names it: SHA-256's bytes in base64, padded
# (coreutils' basenc reads the digits in capitals).
string(SHA256 digest "${style}")
string(TOUPPER "${digest}" digest)
execute_process(COMMAND printf %s "${digest}" COMMAND basenc --base16 --decode COMMAND base64 -w 0
                OUTPUT_VARIABLE digest COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "@STYLE_DIGEST@" "sha256-${digest}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")
execute_process(COMMAND base64 -w 0 "${WASM}" OUTPUT_VARIABLE wasm COMMAND_ERROR_IS_FATAL ANY)
file(READ "${SOURCE}/seam.js" seam)
file(READ "${PROGRAM}" program)
string(REPLACE "@WASM@" "${wasm}" seam "${seam}")
string(REPLACE "@RUNTIME@" "${program}" seam "${seam}")
file(READ "${SOURCE}/page.js" behaviour)
file(WRITE "${SITE}/termwise.js" "${seam}${behaviour}")
file(COPY "${GENERATED}/manifest.webmanifest" DESTINATION "${SITE}")
foreach(icon IN ITEMS 32 256 512 maskable-512)
  file(COPY "${ICONS}/termwise-${icon}.png" DESTINATION "${SITE}/icons")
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
