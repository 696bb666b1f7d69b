/*
 * Runs the XML reader over tables of texts. Each well-formed text is parsed and compared in depth
 * with a Value built by two small helpers, and each malformed one must give no value and an error
 * holding a known fragment. Attributes become @ members and child elements become members under
 * their names. An element's text is its plain value, or #text when it stands beside other members
 * or in the root. The root's own name is not part of the parsed value, so a separate test reads
 * it.
 */
#include "runtime/value/xml.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using rt::Value;
namespace xml = rt::xml;

Value L(std::initializer_list<Value> items) { return Value(rt::makeList(std::vector<Value>(items))); }

// Numbers in the XML stay text, so the expected members hold strings such as "2", not the number
// 2.
Value O(std::initializer_list<std::pair<std::string, Value>> members) {
  auto o = rt::makeObject();
  for (const auto& [k, v] : members) o->set(k, v);
  return Value(o);
}

struct Case {
  const char* name;
  std::string text;
  Value want;
};

TEST(XmlRead, ElementsAttributesAndText) {
  const std::vector<Case> cases = {
      {"version file", "<root><L1>2</L1><L2>3</L2><L50>1</L50></root>", O({{"L1", "2"}, {"L2", "3"}, {"L50", "1"}})},
      {"declaration, comments and indentation are ignored",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- versions -->\n<root>\n  <L1>2</L1>\n  <!-- x -->\n</root>\n",
       O({{"L1", "2"}})},
      {"attributes are @ members", "<cfg v=\"1\" mode='x'><item id=\"a\"/></cfg>",
       O({{"@v", "1"}, {"@mode", "x"}, {"item", O({{"@id", "a"}})}})},
      {"text beside attributes is #text", "<r><item id=\"a\">hello</item></r>",
       O({{"item", O({{"@id", "a"}, {"#text", "hello"}})}})},
      {"text beside child elements is #text", "<r><m>hi<b>x</b> there</m></r>",
       O({{"m", O({{"b", "x"}, {"#text", "hi there"}})}})},
      {"a repeated name becomes a list in order", "<r><p>1</p><q/><p>2</p><p>3</p></r>",
       O({{"p", L({"1", "2", "3"})}, {"q", ""}})},
      {"repeated elements with structure", "<r><g n=\"1\"/><g><x>5</x></g></r>",
       O({{"g", L({O({{"@n", "1"}}), O({{"x", "5"}})})}})},
      {"text as it stands, CDATA joined", "<r><t>  a<![CDATA[<b> & ]]>c  </t></r>", O({{"t", "  a<b> & c  "}})},
      {"whitespace-only text is kept", "<r><s>   </s></r>", O({{"s", "   "}})},
      {"entities are decoded", "<r a=\"&quot;q&quot;\"><t>a &amp; b &lt; &#233;</t></r>",
       O({{"@a", "\"q\""}, {"t", "a & b < \xC3\xA9"}})},
      {"nested objects", "<r><a><b><c>1</c></b></a></r>", O({{"a", O({{"b", O({{"c", "1"}})}})}})},
      {"root with text only is still an object", "<r>hello</r>", O({{"#text", "hello"}})},
      {"empty root", "<r/>", O({})},
      {"an unknown entity stays as written", "<r><t>&bogus;</t></r>", O({{"t", "&bogus;"}})},
      {"byte-order mark", "\xEF\xBB\xBF<r><a>1</a></r>", O({{"a", "1"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto v = xml::parse(c.text, &error);
    // A failed parse has to end the test here, because the next line dereferences v.
    ASSERT_TRUE(v) << error;
    EXPECT_TRUE(v->deepEquals(c.want)) << v->debugString();
  }
}

TEST(XmlRead, RootName) {
  EXPECT_EQ(xml::rootName("<?xml version=\"1.0\"?><versions><L1>1</L1></versions>"), "versions");
  auto doc = xml::parseDocument("<promo id=\"7\"/>");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->rootName, "promo");
  // The name is kept apart from the content: for promo with id 7, rootName is promo and root holds
  // only @id.
  EXPECT_TRUE(doc->root.deepEquals(O({{"@id", "7"}})));
}

TEST(XmlRead, MalformedInputGivesAnError) {
  std::string deep;
  // Running up to and including kMaxDepth nests one element more than the limit allows. The
  // expected message spells out 256, so it has to change together with the constant.
  for (int i = 0; i <= xml::kMaxDepth; ++i) deep += "<a>";
  for (int i = 0; i <= xml::kMaxDepth; ++i) deep += "</a>";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "no root element"},
      {"   ", "no root element"},
      {"<!-- only a comment -->", "no root element"},
      {"just text", "text outside the root element"},
      {"<r>", "at byte"},
      {"<r></s>", "at byte"},
      {"<r><a></r>", "at byte"},
      {"<r a=1/>", "at byte"},
      {"<a/><b/>", "more than one root element ('a' and 'b')"},
      {"<r/>trailing", "text outside the root element"},
      {std::string("<r>\0</r>", 8), "at byte"},
      {"<r/><![CDATA[x]]>", "text outside the root element"},
      {deep, "nested deeper than 256 levels"},
  };
  for (const auto& [text, part] : cases) {
    // The label is cut because the deeply nested text is far too long to print.
    SCOPED_TRACE(text.substr(0, 30));
    std::string error;
    auto v = xml::parse(text, &error);
    EXPECT_FALSE(v);
    EXPECT_NE(error.find(part), std::string::npos) << error;
    // rootName has to refuse these texts too, even where the opening tag alone would already give
    // a name, as with r closed by s.
    EXPECT_FALSE(xml::rootName(text));
  }
}

}  // namespace
