/*
 * Compares the conversion from UTF-16 to UTF-8 with literals that the compiler has encoded both
 * ways.
 */
#include "game/bridge/Utf16.h"

#include <gtest/gtest.h>

namespace bridge::test {
namespace {

struct Utf16Case {
    std::u16string utf16;
    std::string utf8;
};

class Utf16ToUtf8 : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8, MatchesTheCompilersOwnEncoding) {
    EXPECT_EQ(utf8FromUtf16(GetParam().utf16), GetParam().utf8);
}

// The text with a zero inside passes its length, 3, or the string would end at the zero. A
// surrogate without a partner becomes U+FFFD: in D83C D83C DF82 the first is replaced and the
// other two form one character.
INSTANTIATE_TEST_SUITE_P(
    Bridge, Utf16ToUtf8,
    ::testing::Values(Utf16Case{u"", ""}, Utf16Case{u"showAd", "showAd"},
                      Utf16Case{u"Grüße", "Grüße"}, Utf16Case{u"€ ह", "€ ह"},
                      Utf16Case{u"🎂🎈", "🎂🎈"},
                      Utf16Case{std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
                      Utf16Case{u"\U0010FFFF", "\U0010FFFF"},
                      // Surrogates without their partners.
                      Utf16Case{std::u16string{0xD83C}, "\uFFFD"},
                      Utf16Case{std::u16string{0xDF82, u'x'}, "\uFFFDx"},
                      Utf16Case{std::u16string{0xD83C, 0xD83C, 0xDF82}, "\uFFFD🎂"}));

}  // namespace
}  // namespace bridge::test
