// The short date order of a locale (LOCALE_IDATE): the machine's setting,
// else its country's usual order; the table's locales by their country.
#include <gtest/gtest.h>

#include <string>

#include "sysroot_fixture.h"
#include "win/locale.h"

namespace {

class LocaleDateOrderTest : public pcltest::SysRootTest {
 protected:
  std::u16string Order(LCID locale) {
    WCHAR text[8] = {};
    if (GetLocaleInfoW(locale, LOCALE_IDATE, text, 8) <= 0) return u"<fail>";
    return text;
  }
};

TEST_F(LocaleDateOrderTest, MachineSettingElseTheCountrysOrder) {
  EXPECT_EQ(u"0", Order(LOCALE_USER_DEFAULT));  // United States: month first
  root_.Set("country", "49");
  EXPECT_EQ(u"1", Order(LOCALE_USER_DEFAULT));
  root_.Set("country", "81");
  EXPECT_EQ(u"2", Order(LOCALE_USER_DEFAULT));
  root_.Set("idate", "1");
  EXPECT_EQ(u"1", Order(LOCALE_USER_DEFAULT));
  DWORD number = 9;
  ASSERT_EQ(2, GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE | LOCALE_RETURN_NUMBER,
                              reinterpret_cast<LPWSTR>(&number), 2));
  EXPECT_EQ(1u, number);
  // Other locales answer their country's order, whatever the machine says.
  EXPECT_EQ(u"2", Order(0x0412));
  EXPECT_EQ(u"1", Order(0x0809));
  EXPECT_EQ(u"1", Order(0x0409));  // the machine's own locale: its setting
}

}  // namespace
