// The escapes and the wrapping with which the documents and the page hold
// the window's table's texts (docs/markup.h), on awkward texts a future
// row could bring. check-awkward-table reads whole documents made with
// them as their readers do (groff, XML, JSON, HTML).
#include <gtest/gtest.h>

#include <string>

#include "docs/markup.h"
#include "layout.h"
#include "web/page_files.h"

namespace termwise::docs {
namespace {

struct EscapeCase {
  const char* text;
  const char* roff;
  const char* markup;
  const char* json;
};

TEST(Escapes, AwkwardTexts) {
  const EscapeCase cases[] = {
      {"plain words", "plain words", "plain words", "\"plain words\""},
      {"", "", "", "\"\""},
      {"-1 and a-b", "\\-1 and a\\-b", "-1 and a-b", "\"-1 and a-b\""},
      {"a\\b", "a\\eb", "a\\b", "\"a\\\\b\""},
      {"say \"so\"", "say \\(dqso\\(dq", "say &quot;so&quot;", "\"say \\\"so\\\"\""},
      {"<a&b>", "<a&b>", "&lt;a&amp;b&gt;", "\"<a&b>\""},
      {"it's", "it's", "it&#39;s", "\"it's\""},
      // A line that starts with a dot or a quote is a request to roff.
      {".TH x", "\\&.TH x", ".TH x", "\".TH x\""},
      {"'br", "\\&'br", "&#39;br", "\"'br\""},
      {"x. 'y", "x. 'y", "x. &#39;y", "\"x. 'y\""},
      {"&amp;", "&amp;", "&amp;amp;", "\"&amp;\""},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(roff(c.text), c.roff) << c.text;
    EXPECT_EQ(markup(c.text), c.markup) << c.text;
    EXPECT_EQ(json(c.text), c.json) << c.text;
  }
}

TEST(Phrase, LowersTheFirstLetterAlone) {
  EXPECT_EQ(phrase(u"Sum of A.S."), "sum of A.S.");
  EXPECT_EQ(phrase(u"sum"), "sum");
  EXPECT_EQ(phrase(u"1st"), "1st");
  EXPECT_EQ(phrase(u""), "");
}

struct WrapCase {
  const char* name;
  std::string first;
  std::string text;
  std::size_t indent;
  std::string wrapped;
};

TEST(Wrapped, WithinTheColumns) {
  const std::string head = " - C:";
  // Words that fill a line after the head to its last column, and to one
  // past it.
  const std::string full(kColumns - head.size() - 1, 'w');
  const std::string over(kColumns - head.size(), 'w');
  const std::string longer(kColumns + 5, 'x');
  const WrapCase cases[] = {
      {"a short text", head, "a b", 4, head + " a b\n"},
      {"a line to the last column", head, full, 4, head + " " + full + "\n"},
      {"a word one column too long goes down", head, over, 4, head + "\n    " + over + "\n"},
      {"the word after a full line goes down", head, full + " b", 4,
       head + " " + full + "\n    b\n"},
      {"a word longer than a line has a line of its own", head, "a " + longer + " b", 2,
       head + " a\n  " + longer + "\n  b\n"},
      {"after a head that ends in blanks", "  C  ", "a b", 6, "  C  a b\n"},
      {"no text", head, "", 4, head + "\n"},
  };
  for (const WrapCase& c : cases) {
    const std::string out = wrapped(c.first, c.text, c.indent);
    EXPECT_EQ(out, c.wrapped) << c.name;
    std::size_t start = 0;
    for (std::size_t end = out.find('\n'); end != std::string::npos;
         start = end + 1, end = out.find('\n', start)) {
      if (end - start > kColumns) {
        EXPECT_NE(out.substr(start, end - start).find(longer), std::string::npos)
            << c.name << ": a line past column " << kColumns;
      }
    }
  }
}

// The page's template gets every place of the table's filled, each as
// often as it stands; a template that lacks one, names another or leaves
// one open gives no page at all, rather than a page without its buttons.
TEST(PageTemplate, EveryPlaceFilledOrNoPage) {
  const std::string all =
      "{{caption}}|{{description}}|{{title}}|{{buttons}}|{{sizers}}|{{update-ready}}|"
      "{{update-open}}|{{caption}}";
  const std::string page = web::page(all, u"<C&>", layout::kButtons);
  EXPECT_EQ(page.substr(0, page.find('|')), "&lt;C&amp;&gt;");
  EXPECT_EQ(page.substr(page.rfind('|') + 1), "&lt;C&amp;&gt;");
  EXPECT_NE(page.find("id=\"cmdType1\""), std::string::npos);
  EXPECT_EQ(page.find("{{"), std::string::npos);
  const std::string broken[] = {
      "{{caption}} {{description}}",  // the buttons' place, and others, missing
      "plain text",                   // no place at all
      all + "{{nope}}",               // a place of another name
      all + "{{caption",              // a place left open
  };
  for (const std::string& t : broken) EXPECT_EQ(web::page(t, u"C", layout::kButtons), "") << t;
}

}  // namespace
}  // namespace termwise::docs
