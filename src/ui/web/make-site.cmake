# Puts the site together in SITE, at build time: the page made from the
# window's table (GENERATED), with the information icon and the style
# sheet in it (the page's own and the buttons' places); one script: the
# program's WebAssembly (WASM), its JavaScript (PROGRAM) and then the
# page's behaviour; the icons, the buttons' font
# with its licence and Termwise's licence; and the service worker with the
# list of them all and a version that follows their contents, so that a
# changed site replaces the cached one. Each file fewer is a request
# fewer before the buttons work.
#   cmake -DSOURCE=... -DGENERATED=... -DPROGRAM=... -DWASM=... -DICONS=... -DFONT=...
#         -DFONT_LICENSE=... -DLICENSE=... -DSITE=... -P make-site.cmake
# Today's rules, in which a placeholder such as @WASM@ in a quoted
# argument is only text, and never the variable WASM's value.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/icons" "${SITE}/fonts")

# The base64 of the bytes that the hexadecimal digits HEX spell, as a
# Content-Security-Policy names a digest (RFC 4648, padded).
function(base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(result "")
  set(at 0)
  while(at LESS length)
    # Three bytes (six digits) make four characters; the last one or two
    # bytes make two or three, shifted to whole characters, and padding.
    math(EXPR left "${length} - ${at}")
    if(left GREATER_EQUAL 6)
      set(take 6)
      set(shift 0)
      set(characters 4)
    else()
      set(take ${left})
      math(EXPR characters "${left} / 2 + 1")
      math(EXPR shift "6 * ${characters} - 4 * ${left}")
    endif()
    string(SUBSTRING "${hex}" ${at} ${take} digits)
    math(EXPR bits "0x${digits} << ${shift}")
    foreach(character RANGE 1 ${characters})
      math(EXPR index "(${bits} >> (6 * (${characters} - ${character}))) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 letter)
      string(APPEND result "${letter}")
    endforeach()
    if(characters LESS 4)
      math(EXPR pad "4 - ${characters}")
      foreach(_ RANGE 1 ${pad})
        string(APPEND result "=")
      endforeach()
    endif()
    math(EXPR at "${at} + ${take}")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(READ "${GENERATED}/index.html" page)
file(READ "${SOURCE}/information.svg" icon)
string(STRIP "${icon}" icon)
string(REPLACE "@INFORMATION_ICON@" "${icon}" page "${page}")
file(READ "${SOURCE}/style.css" style)
file(READ "${GENERATED}/layout.css" places)
set(style "\n${style}\n${places}")
string(SHA256 digest "${style}")
base64_of_hex("${digest}" digest)
string(REPLACE "@STYLE_DIGEST@" "sha256-${digest}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")
execute_process(COMMAND base64 -w 0 "${WASM}" OUTPUT_VARIABLE wasm COMMAND_ERROR_IS_FATAL ANY)
file(READ "${SOURCE}/wasm.js" bytes)
string(REPLACE "@WASM@" "${wasm}" bytes "${bytes}")
file(READ "${PROGRAM}" program)
file(READ "${SOURCE}/page.js" behaviour)
file(WRITE "${SITE}/termwise.js" "${bytes}${program}\n${behaviour}")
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
