#include "report/catalog.hpp"

#include "report/messages.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using coincidence::catalog;
using coincidence::catalog_entry;
using coincidence::gbk_from_utf8;
using coincidence::tongue;
using coincidence::translate;
using coincidence::wording;

constexpr wording in_english{tongue::english, true};
constexpr wording chinese_utf8{tongue::chinese, true};
constexpr wording chinese_gbk{tongue::chinese, false};

struct said_case {
    const char* name;
    std::string message;
    wording say;
    std::string want;
};

void PrintTo(const said_case& c, std::ostream* os) { *os << c.name; }

class Translate : public ::testing::TestWithParam<said_case> {};

TEST_P(Translate, Says) { EXPECT_EQ(GetParam().want, translate(GetParam().message, GetParam().say)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Translate,
    ::testing::Values(
        said_case{"EnglishStaysAsMade", "key (vigenere): LUNAR", in_english, "key (vigenere): LUNAR"},
        said_case{"KeyLine", "key (vigenere): LUNAR", chinese_utf8, "密钥（vigenere）：LUNAR"},
        said_case{"AboveAndBelowAreTwoEntries",
                  "key length: 5 (n-gram probability 0.999; column coincidence 2.5 sigma below random letters)",
                  chinese_utf8, "密钥长度：5（n 元语法概率 0.999；各列重合指数低于随机字母 2.5 sigma）"},
        // The language named after the figures is not taken into the
        // figures by the shorter forms.
        said_case{"LanguageAfterTheFigures",
                  "key length: 7 (n-gram probability 0.998; column coincidence 12.1 sigma above random letters) "
                  "(German)",
                  chinese_utf8, "密钥长度：7（n 元语法概率 0.998；各列重合指数高于随机字母 12.1 sigma）（German）"},
        said_case{"AutokeyLanguageAfterTheProbability", "key length: 5 (n-gram probability 1.000) (Italian)",
                  chinese_utf8, "密钥长度：5（n 元语法概率 1.000）（Italian）"},
        said_case{"TextsInAnotherOrder", "the text reads as beaufort with key length 14: try --cipher beaufort",
                  chinese_utf8, "该文本读来像密钥长度为 14 的 beaufort：请尝试 --cipher beaufort"},
        // The name's own ": " does not end it: the reason is what matches whole.
        said_case{"NameWithAColon", "a: b.txt: No such file or directory", chinese_utf8,
                  "a: b.txt: 没有那个文件或目录"},
        // A quoted value holding the words that follow it: the first {N}
        // takes as little as it can, and nothing of the message is lost.
        said_case{"ValueHoldingTheForm", "invalid key 'x' for y' for porta: letters A-Z or a-z only", chinese_utf8,
                  "无效的密钥 'x'（y' for porta）：只能是字母 A-Z 或 a-z"},
        said_case{"LongerFormFirst", "plain alphabet: KRYPTOSABCDEFGHIJLMNQUVWXZ (keyword KRYPTOS)", chinese_utf8,
                  "明文字母表：KRYPTOSABCDEFGHIJLMNQUVWXZ（关键词 KRYPTOS）"},
        said_case{"Unknown", "something the tool never said", chinese_utf8, "something the tool never said"},
        said_case{"MoreAfterAKnownMessage", "no file name given!", chinese_utf8, "no file name given!"},
        said_case{"EmptyTextForAPlaceholder", "key (): LUNAR", chinese_utf8, "key (): LUNAR"},
        said_case{"Gbk", "no file name given", chinese_gbk,
                  "\xC3\xBB\xD3\xD0\xB8\xF8\xB3\xF6\xCE\xC4\xBC\xFE\xC3\xFB"},
        // In GBK only the catalog's words change encoding: a value stands.
        said_case{"GbkKeepsTheValue", "preview: THE KEEPER", chinese_gbk, "\xD4\xA4\xC0\xC0\xA3\xBA" "THE KEEPER"}),
    [](const ::testing::TestParamInfo<said_case>& p) { return std::string(p.param.name); });

// The {N} of a form, by number.
std::multiset<std::string> placeholders(const std::string& form) {
    std::multiset<std::string> found;
    for (std::size_t open = form.find('{'); open != std::string::npos; open = form.find('{', open + 1)) {
        const std::size_t close = form.find('}', open);
        if (close != std::string::npos) {
            found.insert(form.substr(open, close - open + 1));
        }
    }
    return found;
}

TEST(Catalog, EveryEntryReachableWithItsTextsAndInGbk) {
    for (const catalog_entry& entry : catalog()) {
        const std::string english = entry.english;
        const std::string chinese = entry.chinese;
        SCOPED_TRACE(english);
        const std::multiset<std::string> numbers = placeholders(english);
        EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size());
        EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()),
                  [&] {
                      const std::multiset<std::string> c = placeholders(chinese);
                      return std::set<std::string>(c.begin(), c.end());
                  }());
        EXPECT_TRUE(gbk_from_utf8(chinese).has_value());
        // The entry's own message, its texts filled in, is its own: no
        // entry before it takes it.
        std::string message = english;
        std::string want = chinese;
        for (const std::string& p : numbers) {
            const std::string text = "<" + p.substr(1, p.size() - 2) + ">";
            message.replace(message.find(p), p.size(), text);
            for (std::size_t at = want.find(p); at != std::string::npos; at = want.find(p)) {
                want.replace(at, p.size(), text);
            }
        }
        EXPECT_EQ(want, translate(message, chinese_utf8));
    }
}

TEST(Catalog, MissingMessageFallsBackToEnglish) {
    const std::vector<catalog_entry> few = {{"key ({1}): {2}", "密钥（{1}）：{2}"},
                                            {"keyword: {1}", "关键词：{3}"}};
    EXPECT_EQ("preview: THE KEEPER", translate("preview: THE KEEPER", chinese_utf8, few));
    EXPECT_EQ("密钥（porta）：AB", translate("key (porta): AB", chinese_utf8, few));
    // A {N} the English form has not leaves the English, never an empty text.
    EXPECT_EQ("keyword: KRYPTOS", translate("keyword: KRYPTOS", chinese_utf8, few));
    EXPECT_EQ("preview: X", translate("preview: X", chinese_gbk, {}));
}

TEST(Fill, PutsTheTextsInTheirPlaces) {
    using coincidence::fill;
    EXPECT_EQ("periods 1..100 (default 10), P up to 100", fill("periods 1..{1} (default {2}), P up to {3}",
                                                                {"100", "10", "100"}));
    EXPECT_EQ("b then a", fill("{2} then {1}", {"a", "b"}));
    // Braces that hold no number are the form's own; a {N} with no text is left out.
    EXPECT_EQ("{x} {} and ", fill("{x} {} and {3}", {"a"}));
    // What the help says is the catalog's form, filled: the Chinese entry finds it.
    const std::string help = fill(coincidence::help_form, {"100", "10", "100"});
    EXPECT_EQ(0u, help.rfind("Usage: coincidence", 0));
    EXPECT_NE(help, translate(help, chinese_utf8));
}

// The table's GBK agrees with the bytes the dialogue has always written.
TEST(GbkFromUtf8, AgreesWithTheDialoguesWords) {
    EXPECT_EQ(std::string(coincidence::gbk_messages.prompt), gbk_from_utf8(coincidence::utf8_messages.prompt));
    EXPECT_EQ(std::string("A-Z \xA3\xBA"), gbk_from_utf8("A-Z ："));
    EXPECT_FALSE(gbk_from_utf8("\xE2\x82\xAC").has_value());  // the euro sign: no catalog word has it
    EXPECT_FALSE(gbk_from_utf8("\xFF").has_value());          // not UTF-8
}

}  // namespace
