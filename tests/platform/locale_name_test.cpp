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

void PrintTo(const locale_case& c, std::ostream* os) { *os << c.label; }

std::string label(const ::testing::TestParamInfo<locale_case>& param) { return param.param.label; }

class NamesUtf8 : public ::testing::TestWithParam<locale_case> {};

TEST_P(NamesUtf8, ReadsTheCodesetOffTheName) {
    EXPECT_EQ(GetParam().utf8, names_utf8(GetParam().name));
}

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

TEST(CtypeLocaleName, FirstSetAndNotEmptyOfLcAllLcCtypeLang) {
    EXPECT_EQ("a", ctype_locale_name("a", "b", "c"));
    EXPECT_EQ("b", ctype_locale_name(nullptr, "b", "c"));
    EXPECT_EQ("b", ctype_locale_name("", "b", "c"));
    EXPECT_EQ("c", ctype_locale_name("", nullptr, "c"));
    EXPECT_EQ("", ctype_locale_name(nullptr, "", nullptr));
}

}  // namespace
