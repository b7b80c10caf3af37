// The files of the page that follow from the window's table, made at build
// time (table_printer.cpp) so that no caption, description, place or
// prompt is typed a second time; each from the caption and rows it is
// given.
#pragma once

#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "docs/markup.h"
#include "layout.h"
#include "runtime/dialogs.h"

namespace termwise::web {

using docs::ascii;
using docs::markup;

// What the page says of itself, beside the window's own texts: what it is,
// for search engines and app stores, and the notice that a new release is
// ready, which the service worker has fetched and which opens on the next
// visit (page.js).
inline constexpr std::u16string_view kDescription =
    u"A small calculator for arithmetic sequences: each of its buttons asks for whole numbers, "
    u"one after another, and answers in one message.";
inline constexpr std::u16string_view kUpdateReady =
    u"A new version of Termwise is ready: it opens on your next visit.";
inline constexpr std::u16string_view kUpdateOpen = u"Open it now";

// Text for HTML's content and attributes alike.
inline std::string html(std::u16string_view text) { return markup(ascii(text)); }

// A JSON string.
inline std::string json(std::u16string_view text) { return docs::json(ascii(text)); }

// Twips as CSS points, exactly: a point is 20 twips, and CSS's points are
// 96 to the inch in pixels, so they follow the browser's zoom.
inline std::string points(int twips) {
  std::string out = std::to_string(twips / 20);
  const int rest = twips % 20;  // in twentieths of a point: .05 each
  if (rest != 0) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%02d", rest * 5);
    std::string digits(fraction);
    while (digits.back() == '0') digits.pop_back();
    out += "." + digits;
  }
  return out + "pt";
}

// Each prompt of the table once, in the order first asked.
inline std::vector<std::u16string_view> everyPrompt(std::span<const layout::Button> rows) {
  std::vector<std::u16string_view> prompts;
  std::set<std::u16string_view> seen;
  for (const layout::Button& button : rows) {
    for (const std::u16string_view prompt : button.prompts) {
      if (seen.insert(prompt).second) prompts.push_back(prompt);
    }
  }
  return prompts;
}

// The page, with three places for the site's assembly to fill: the
// information icon's (@INFORMATION_ICON@), and the style sheet's, which
// is in the page (@STYLE@) so that the page asks for nothing before its
// script, and whose digest (@STYLE_DIGEST@) is the one style that the
// page's Content-Security-Policy lets in. The policy lets the page fetch
// from its own site alone, which it does not itself do, but which tools
// that read a page as a search engine does (Lighthouse) do through the
// page, for the site's robots.txt. Its script comes first, so that it is
// asked for first: it is what the buttons wait for (deferred, so that it
// runs as soon as the page has been read). The window's caption, which a
// desktop shows in the window's title bar, is the page's heading. The
// window is its main element, its buttons in the table's order, which is
// tab order; the first has the focus at start, as the window's does, and
// none is a default button (no form holds them). Each button's
// description is a hidden element of its own that it names with
// aria-describedby. The prompt's label shares its place with every prompt
// of the table, unseen, so that the dialog keeps the width of the widest
// from one prompt to the next. Its field asks a touch screen's keyboard
// for digits and the decimal separator; the minus key, shown on touch
// screens only, types the sign that some of those keyboards lack (iOS's
// among them), and is no stop for Tab, since a keyboard has the sign.
// Below the window, a notice that a new release is ready, hidden until
// there is one.
inline std::string page(std::u16string_view caption, std::span<const layout::Button> rows) {
  const std::string title = html(termwise::applicationTitle);
  std::string out =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "script-src 'self' 'wasm-unsafe-eval'; style-src '@STYLE_DIGEST@'; img-src 'self'; "
      "font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
      "base-uri 'none'; form-action 'none'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"description\" content=\"" + html(kDescription) + "\">\n"
      "<title>" + html(caption) + "</title>\n"
      "<link rel=\"icon\" href=\"icons/termwise-32.png\">\n"
      "<script src=\"termwise.js\" defer></script>\n"
      "<style>@STYLE@</style>\n"
      "</head>\n"
      "<body>\n"
      "<main id=\"frmMain\">\n"
      "<h1 id=\"caption\">" + html(caption) + "</h1>\n";
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const layout::Button& button = rows[row];
    const std::string name = button.name;
    out += "<button type=\"button\" id=\"" + name + "\" data-row=\"" + std::to_string(row) +
           "\" aria-describedby=\"" + name + "-description\"" + (row == 0 ? " autofocus" : "") +
           ">" + html(button.caption) + "</button>\n";
    out += "<span id=\"" + name + "-description\" hidden>" + html(button.description) +
           "</span>\n";
  }
  out +=
      "</main>\n"
      "<footer>\n"
      "<p id=\"update\" role=\"status\" hidden>" + html(kUpdateReady) +
      " <button type=\"button\" id=\"update-reload\">" + html(kUpdateOpen) + "</button></p>\n"
      "</footer>\n"
      "<dialog id=\"prompt\" aria-labelledby=\"prompt-title\">\n"
      "<form method=\"dialog\">\n"
      "<h1 id=\"prompt-title\" class=\"title\">" + title + "</h1>\n"
      "<div class=\"prompt-text\">\n"
      "<label id=\"prompt-label\" for=\"prompt-answer\" aria-live=\"polite\"></label>\n";
  for (const std::u16string_view prompt : everyPrompt(rows)) {
    out += "<span class=\"sizer\" aria-hidden=\"true\">" + html(prompt) + "</span>\n";
  }
  out +=
      "</div>\n"
      "<input id=\"prompt-answer\" type=\"text\" inputmode=\"decimal\" maxlength=\"32767\" "
      "autocomplete=\"off\" spellcheck=\"false\">\n"
      "<div class=\"buttons\">\n"
      "<button type=\"button\" id=\"prompt-minus\" class=\"touch\" aria-label=\"Minus sign\" "
      "tabindex=\"-1\">&#8722;</button>\n"
      "<button id=\"prompt-ok\" value=\"ok\">OK</button>\n"
      "<button id=\"prompt-cancel\" value=\"cancel\">Cancel</button>\n"
      "</div>\n"
      "</form>\n"
      "</dialog>\n"
      "<dialog id=\"message\" role=\"alertdialog\" aria-labelledby=\"message-title\" "
      "aria-describedby=\"message-text\">\n"
      "<form method=\"dialog\">\n"
      "<h1 id=\"message-title\" class=\"title\">" + title + "</h1>\n"
      "@INFORMATION_ICON@\n"
      "<p id=\"message-text\"></p>\n"
      "<div class=\"buttons\">\n"
      "<button id=\"message-ok\" value=\"ok\">OK</button>\n"
      "</div>\n"
      "</form>\n"
      "</dialog>\n"
      "</body>\n"
      "</html>\n";
  return out;
}

inline std::string places(std::span<const layout::Button> rows) {
  std::string out =
      "/* Made from the window's table: the client area and each button's place. */\n"
      "#frmMain { width: " + points(layout::kClientWidth) + "; height: " +
      points(layout::kClientHeight) + "; }\n";
  for (const layout::Button& button : rows) {
    const layout::TwipRect& r = button.place;
    out += "#" + std::string(button.name) + " { left: " + points(r.left) + "; top: " +
           points(r.top) + "; width: " + points(r.width) + "; height: " + points(r.height) +
           "; }\n";
  }
  return out;
}

// The web app's manifest. Its start and scope are the site's folder,
// wherever a host puts it; its id, which a browser reads from the root of
// the site's origin whatever folder the site is in, names the app as the
// desktop files do, so that an installed Termwise stays the same app from
// one release to the next. A launcher that crops icons to a shape of its
// own takes the maskable one.
inline std::string manifest(std::u16string_view caption) {
  std::string out =
      "{\n"
      "  \"name\": " + json(caption) + ",\n"
      "  \"short_name\": " + json(termwise::applicationTitle) + ",\n"
      "  \"description\": " + json(kDescription) + ",\n"
      "  \"id\": \"/io.termwise.Termwise\",\n"
      "  \"start_url\": \".\",\n"
      "  \"scope\": \".\",\n"
      "  \"display\": \"standalone\",\n"
      "  \"background_color\": \"#f0f0f0\",\n"
      "  \"theme_color\": \"#f0f0f0\",\n"
      "  \"icons\": [\n"
      "    {\"src\": \"icons/termwise-256.png\", \"sizes\": \"256x256\", \"type\": \"image/png\"},\n"
      "    {\"src\": \"icons/termwise-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\"},\n"
      "    {\"src\": \"icons/termwise-maskable-512.png\", \"sizes\": \"512x512\", "
      "\"type\": \"image/png\", \"purpose\": \"maskable\"}\n"
      "  ]\n"
      "}\n";
  return out;
}

}  // namespace termwise::web
