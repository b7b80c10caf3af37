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
#include <utility>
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

// The page: its template (index.html.in) with the table's parts in their
// places, {{caption}}, {{buttons}}, {{sizers}} and the page's own texts.
// The template's policy lets the page fetch from its own site alone, which
// it does not itself do, but which tools that read a page as a search
// engine does (Lighthouse) do through the page, for the site's
// robots.txt. Its script comes first, so that it is asked for first: it
// is what the buttons wait for (deferred, so that it runs as soon as the
// page has been read). The window's caption, which a desktop shows in the
// window's title bar, is the page's heading, and the window its main
// element. The prompt's field asks a touch screen's keyboard for digits
// and the decimal separator; the minus key, shown on touch screens only,
// types the sign that some of those keyboards lack (iOS's among them), and
// is no stop for Tab, since a keyboard has the sign. Below the window, a
// notice that a new release is ready, hidden until there is one. Its three other places are the
// site's assembly's to fill: the information icon (@INFORMATION_ICON@),
// and the style sheet, which is in the page (@STYLE@) so that the page
// asks for nothing before its script, and whose digest (@STYLE_DIGEST@) is
// the one style that the page's Content-Security-Policy lets in.
// The window's buttons come in the table's order, which is tab order;
// the first has the focus at start, as the window's does, and none is a
// default button (no form holds them). Each button's description is a
// hidden element of its own that it names with aria-describedby. The
// prompt's label shares its place with every prompt of the table, unseen
// (the sizers), so that the dialog keeps the width of the widest from one
// prompt to the next. A place that the template lacks, or one of
// another name, is nothing: the result is empty.
inline std::string page(std::string_view pageTemplate, std::u16string_view caption,
                        std::span<const layout::Button> rows) {
  std::string buttons;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const layout::Button& button = rows[row];
    const std::string name = button.name;
    buttons += "<button type=\"button\" id=\"" + name + "\" data-row=\"" + std::to_string(row) +
               "\" aria-describedby=\"" + name + "-description\"" +
               (row == 0 ? " autofocus" : "") + ">" + html(button.caption) + "</button>\n";
    buttons += "<span id=\"" + name + "-description\" hidden>" + html(button.description) +
               "</span>\n";
  }
  std::string sizers;
  for (const std::u16string_view prompt : everyPrompt(rows)) {
    sizers += "<span class=\"sizer\" aria-hidden=\"true\">" + html(prompt) + "</span>\n";
  }
  const std::pair<std::string_view, std::string> parts[] = {
      {"caption", html(caption)},
      {"description", html(kDescription)},
      {"title", html(termwise::applicationTitle)},
      {"buttons", buttons},
      {"sizers", sizers},
      {"update-ready", html(kUpdateReady)},
      {"update-open", html(kUpdateOpen)},
  };
  std::string out;
  std::size_t at = 0;
  bool filled[std::size(parts)] = {};
  for (std::size_t open; (open = pageTemplate.find("{{", at)) != std::string_view::npos;) {
    const std::size_t close = pageTemplate.find("}}", open);
    if (close == std::string_view::npos) return {};
    const std::string_view name = pageTemplate.substr(open + 2, close - open - 2);
    std::size_t i = 0;
    while (i < std::size(parts) && parts[i].first != name) ++i;
    if (i == std::size(parts)) return {};
    filled[i] = true;
    out.append(pageTemplate.substr(at, open - at)).append(parts[i].second);
    at = close + 2;
  }
  for (const bool each : filled) {
    if (!each) return {};
  }
  return out.append(pageTemplate.substr(at));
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
