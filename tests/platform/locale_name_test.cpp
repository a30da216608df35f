/*
 * Tables of locale settings and the answers expected for them: whether a locale name means UTF-8,
 * which variable supplies the character type locale, and whether messages come out in English or
 * Chinese. The settings are passed as arguments, with null for a variable that is not set, so the
 * tests do not depend on the environment they run in.
 */
#include "platform/locale_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using coincidence::ctype_locale_name;
using coincidence::names_utf8;

struct locale_case {
    const char* label;
    const char* name;
    bool utf8;
};

// GoogleTest finds this by argument-dependent lookup and shows the label for a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const locale_case& c, std::ostream* os) { *os << c.label; }

// Becomes the last part of the test's name, so labels must be unique within the suite and made of
// letters, digits or underscores.
std::string label(const ::testing::TestParamInfo<locale_case>& param) { return param.param.label; }

class NamesUtf8 : public ::testing::TestWithParam<locale_case> {};

TEST_P(NamesUtf8, ReadsTheCodesetOffTheName) {
    EXPECT_EQ(GetParam().utf8, names_utf8(GetParam().name));
}

// The codeset counts where it follows the dot or is the whole name, and an @ ends it:
// de_DE.UTF-8@euro is UTF-8, en_US@UTF-8 is not. Case and the dash make no difference, as
// zh_CN.utf8 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesUtf8,
    ::testing::Values(locale_case{"Territory", "en_US.UTF-8", true},
                      locale_case{"LowerCaseNoDash", "zh_CN.utf8", true},
                      locale_case{"Modifier", "de_DE.UTF-8@euro", true},
                      locale_case{"CodesetOnly", "UTF-8", true},
                      locale_case{"CUtf8", "C.UTF-8", true},
                      locale_case{"Gbk", "zh_CN.GBK", false},
                      locale_case{"Gb18030", "zh_CN.GB18030", false},
                      locale_case{"Latin1", "en_US.ISO-8859-1", false},
                      locale_case{"NoCodeset", "en_US", false},
                      locale_case{"ModifierOnly", "sr_RS@latin", false},
                      locale_case{"Utf8InTheModifierOnly", "en_US@UTF-8", false},
                      locale_case{"Utf16", "en_US.UTF-16", false},
                      locale_case{"C", "C", false},
                      locale_case{"Posix", "POSIX", false},
                      locale_case{"Empty", "", false}),
    label);

// Null and the empty string are both passed over, and when nothing is left the name is empty.
TEST(CtypeLocaleName, FirstSetAndNotEmptyOfLcAllLcCtypeLang) {
    EXPECT_EQ("a", ctype_locale_name("a", "b", "c"));
    EXPECT_EQ("b", ctype_locale_name(nullptr, "b", "c"));
    EXPECT_EQ("b", ctype_locale_name("", "b", "c"));
    EXPECT_EQ("c", ctype_locale_name("", nullptr, "c"));
    EXPECT_EQ("", ctype_locale_name(nullptr, "", nullptr));
}

}  // namespace

namespace {

using coincidence::messages_tongue;
using coincidence::tongue;

// The rows below fill these fields by position. Four neighbours have the same type, so a swapped
// pair would still compile and test something else.
struct messages_case {
    const char* label;
    const char* language;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    tongue want;
};

void PrintTo(const messages_case& c, std::ostream* os) { *os << c.label; }

class MessagesTongue : public ::testing::TestWithParam<messages_case> {};

TEST_P(MessagesTongue, AsGettextOrdersTheVariables) {
    const messages_case& c = GetParam();
    EXPECT_EQ(c.want, messages_tongue(c.language, c.lc_all, c.lc_messages, c.lang));
}

constexpr tongue en = tongue::english;
constexpr tongue zh = tongue::chinese;

// The locale is the first of lc_all, lc_messages and lang that is set and not empty. A language
// list goes before it, by its first entry alone ("en:zh_CN" gives English), unless that locale is
// C or POSIX; C.UTF-8 does not switch the list off, and neither does having no locale set, as
// LanguageAlone shows. Chinese is expected for zh, zh_CN, zh_SG and zh-Hans, but zh_TW and zh_HK
// get English.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessagesTongue,
    ::testing::Values(messages_case{"NothingSet", nullptr, nullptr, nullptr, nullptr, en},
                      messages_case{"Lang", nullptr, nullptr, nullptr, "zh_CN.UTF-8", zh},
                      messages_case{"LangGbk", nullptr, nullptr, nullptr, "zh_CN.GBK", zh},
                      messages_case{"LangLanguageOnly", nullptr, nullptr, nullptr, "zh", zh},
                      messages_case{"Singapore", nullptr, nullptr, nullptr, "zh_SG.UTF-8", zh},
                      messages_case{"ScriptTag", nullptr, nullptr, nullptr, "zh-Hans", zh},
                      messages_case{"Traditional", nullptr, nullptr, nullptr, "zh_TW.UTF-8", en},
                      messages_case{"HongKong", nullptr, nullptr, nullptr, "zh_HK", en},
                      messages_case{"NotZhAtTheStart", nullptr, nullptr, nullptr, "zha_CN", en},
                      messages_case{"LangEnglish", nullptr, nullptr, nullptr, "en_US.UTF-8", en},
                      messages_case{"LangC", nullptr, nullptr, nullptr, "C", en},
                      messages_case{"LcMessagesBeforeLang", nullptr, nullptr, "en_US.UTF-8", "zh_CN.UTF-8", en},
                      messages_case{"LcAllBeforeLcMessages", nullptr, "zh_CN.UTF-8", "en_US.UTF-8", nullptr, zh},
                      messages_case{"EmptyLcAllSkipped", nullptr, "", nullptr, "zh_CN.UTF-8", zh},
                      messages_case{"LanguageAlone", "zh_CN", nullptr, nullptr, nullptr, zh},
                      messages_case{"LanguageBeforeLang", "zh_CN:en", nullptr, nullptr, "en_US.UTF-8", zh},
                      messages_case{"LanguageFirstEntryOnly", "en:zh_CN", nullptr, nullptr, "zh_CN.UTF-8", en},
                      messages_case{"EmptyLanguageSkipped", "", nullptr, nullptr, "zh_CN.UTF-8", zh},
                      messages_case{"LanguageIgnoredInC", "zh_CN", nullptr, nullptr, "C", en},
                      messages_case{"LanguageCountsInCUtf8", "zh_CN", "C.UTF-8", nullptr, "en_US.UTF-8", zh},
                      messages_case{"LanguageIgnoredInPosix", "zh_CN", nullptr, "POSIX", nullptr, en}),
    [](const ::testing::TestParamInfo<messages_case>& p) { return std::string(p.param.label); });

}  // namespace
