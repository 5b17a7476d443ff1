// The favorites store of the sample printer in the system root's
// per-user registry: the built-in favorites of the description, user
// favorites stored, listed, renamed, reordered and deleted, and what a
// favorite never keeps.
#include <gtest/gtest.h>

#include <list>

#include "framework/favorites.h"
#include "model/user_registry.h"
#include "session_fixture.h"

namespace {

using Qzpf::CCurrentUserRegAccess;
using Qzpf::CUICmd_Favorite;
using Qzpf::WString;
using Names = std::list<WString>;

class FavoritesTest : public spguitest::SessionTest {
 protected:
  WString Order(CUICmd_Favorite& store, const WString& name) {
    WString order;
    CCurrentUserRegAccess(store.KeyPath() + u"\\" + Qzpf::EncodeHexWide(name)).GetString(u"Order", &order);
    return order;
  }
};

TEST_F(FavoritesTest, AFreshStoreHoldsTheBuiltInFavoritesInOptionOrder) {
  CUICmd_Favorite store(Data());
  ASSERT_FALSE(store.KeyPath().empty());
  WString version;
  EXPECT_TRUE(CCurrentUserRegAccess(store.KeyPath()).GetString(u"DriverVersion", &version));
  EXPECT_EQ(version, u"6.0.0.115");
  Names names;
  store.GetNames(&names);
  EXPECT_EQ(names, (Names{u"Previous Settings", u"Two Up, Collated"}));
  EXPECT_EQ(Order(store, u"Two Up, Collated"), u"1");
  EXPECT_FALSE(store.HasComment(u"Previous Settings"));
  // A built-in favorite answers from its option; the others default.
  const struct {
    const char* feature;
    const char16_t* value;
    bool isDefault;
  } values[] = {{"SheetsPerSide", u"Two", false}, {"CollateSets", u"On", false}, {"Duplex", nullptr, true}};
  for (const auto& v : values) {
    WString value;
    bool isDefault = false;
    ASSERT_TRUE(store.GetValue(u"Two Up, Collated", v.feature, &value, &isDefault)) << v.feature;
    EXPECT_EQ(isDefault, v.isDefault) << v.feature;
    if (v.value) {
      EXPECT_EQ(value, v.value) << v.feature;
    }
  }
  WString comment;
  EXPECT_TRUE(store.GetComment(u"Two Up, Collated", &comment));
  EXPECT_EQ(comment, u"Two pages on each side, in sets");
  // Built-in favorites are neither removed, renamed nor commented.
  EXPECT_FALSE(store.Delete(u"Two Up, Collated"));
  EXPECT_FALSE(store.Rename(u"Two Up, Collated", u"Mine"));
  EXPECT_FALSE(store.SetComment(u"Two Up, Collated", u"x"));
  EXPECT_FALSE(store.SetValue(u"Two Up, Collated", "SheetsPerSide", u"Four"));
  // "Previous" keeps values of its own.
  EXPECT_TRUE(store.SetValue(u"Previous Settings", "SheetsPerSide", u"Four"));
  Qzpf::FeatureList features;
  EXPECT_TRUE(store.GetValueNames(u"Previous Settings", &features));
  EXPECT_EQ(features, (Qzpf::FeatureList{"SheetsPerSide"}));
  EXPECT_TRUE(store.ClearValues(u"Previous Settings"));
}

TEST_F(FavoritesTest, UserFavoritesAreStoredListedRenamedReorderedAndDeleted) {
  CUICmd_Favorite store(Data());
  for (const char16_t* name : {u"abc", u"ABC", u"Draft", u"Proof"}) {
    ASSERT_TRUE(store.Add(name)) << plat::WideToUtf8(name);
    ASSERT_TRUE(store.SetComment(name, u""));
  }
  EXPECT_FALSE(store.Add(u"abc")) << "exists";
  // The name's code units are its key: abc and ABC are two favorites.
  EXPECT_TRUE(CCurrentUserRegAccess(store.KeyPath() + u"\\006100620063").KeyExists());
  EXPECT_EQ(Order(store, u"abc"), u"2");
  Names stored;
  store.GetStoredNames(&stored);
  EXPECT_EQ(stored, (Names{u"abc", u"ABC", u"Draft", u"Proof"}));

  // Values: a default is not written, the others are read back.
  EXPECT_TRUE(store.SetValue(u"Draft", "SheetsPerSide", u"Four"));
  EXPECT_TRUE(store.SetValue(u"Draft", "CollateSets", u"Off"));  // the default
  Qzpf::FeatureList features;
  ASSERT_TRUE(store.GetValueNames(u"Draft", &features));
  EXPECT_EQ(features, (Qzpf::FeatureList{"SheetsPerSide"}));
  WString value;
  bool isDefault = false;
  ASSERT_TRUE(store.GetValue(u"Draft", "CollateSets", &value, &isDefault));
  EXPECT_TRUE(isDefault);
  EXPECT_EQ(value, u"Off");

  // Renamed with its values and place; names the list could not show
  // again are refused.
  ASSERT_TRUE(store.Rename(u"Draft", u"Quick Draft"));
  EXPECT_FALSE(store.Exists(u"Draft"));
  ASSERT_TRUE(store.GetValue(u"Quick Draft", "SheetsPerSide", &value, &isDefault));
  EXPECT_EQ(value, u"Four");
  const WString longest(Qzpf::kFavoriteNameMax, u'n');
  EXPECT_FALSE(store.Add(longest + u"n"));
  EXPECT_FALSE(store.Rename(u"Proof", longest + u"n"));
  EXPECT_TRUE(store.Exists(u"Proof"));
  EXPECT_TRUE(store.Add(longest));
  EXPECT_FALSE(store.Rename(u"Proof", u"abc")) << "the new name exists";

  Names all;
  store.GetNames(&all);
  EXPECT_EQ(all, (Names{u"Previous Settings", u"Two Up, Collated", u"abc", u"ABC", u"Quick Draft", u"Proof", longest}));
  // Reordered by the given list; a list that leaves one out is refused.
  Names reordered{u"Proof", u"Previous Settings", u"Two Up, Collated", u"abc", u"ABC", u"Quick Draft", longest};
  EXPECT_FALSE(store.Reorder(Names{u"Proof", u"abc"}));
  ASSERT_TRUE(store.Reorder(reordered));
  store.GetNames(&all);
  EXPECT_EQ(all, reordered);

  // Deleting the fourth leaves the order without a gap.
  ASSERT_TRUE(store.Delete(u"abc"));
  store.GetNames(&all);
  EXPECT_EQ(all, (Names{u"Proof", u"Previous Settings", u"Two Up, Collated", u"ABC", u"Quick Draft", longest}));
  uint32_t expected = 0;
  for (const WString& name : all) EXPECT_EQ(Order(store, name), plat::Utf8ToWide(std::to_string(expected++)));

  // A new object over the same printer finds the store as it was left.
  CUICmd_Favorite again(Data());
  Names later;
  again.GetNames(&later);
  EXPECT_EQ(later, all);
}

TEST_F(FavoritesTest, PassCodesAndPasswordsAreNeverKept) {
  CUICmd_Favorite store(Data());
  ASSERT_TRUE(store.Add(u"Secure"));
  for (const char* feature : {"SecurePrintPasscode", "JobOwnerNamePassword_Admin", "BillingIDPassword_Admin"}) {
    EXPECT_FALSE(store.SetValue(u"Secure", feature, u"1234")) << feature;
    const Qzpf::FeatureList& known = store.GetFavoriteFeatures();
    EXPECT_EQ(std::find(known.begin(), known.end(), feature), known.end()) << feature;
  }
  std::list<WString> values;
  CCurrentUserRegAccess(store.KeyPath() + u"\\" + Qzpf::EncodeHexWide(u"Secure")).EnumValues(&values);
  EXPECT_EQ(values, (std::list<WString>{u"Order"}));
  // Nor does a favorite take the SNMP community the printer is read with
  // (a value the description keeps scrambled).
  const Qzpf::FeatureList& known = store.GetFavoriteFeatures();
  EXPECT_EQ(std::find(known.begin(), known.end(), "CommunityName"), known.end());
  EXPECT_NE(std::find(known.begin(), known.end(), "Collate"), known.end());
}

TEST_F(FavoritesTest, AnOlderStoreKeepsUserFavoritesAndGainsTheNewBuiltInOnes) {
  WString path;
  {
    CUICmd_Favorite store(Data());
    path = store.KeyPath();
    ASSERT_TRUE(store.Add(u"Mine"));
    ASSERT_TRUE(store.SetComment(u"Mine", u"kept"));
    ASSERT_TRUE(store.Add(u"Gone Built-in"));  // no comment: a built-in favorite of an older description
  }
  // The older store had the built-in favorites elsewhere in its list.
  CCurrentUserRegAccess root(path);
  ASSERT_TRUE(root.DeleteSubKey(Qzpf::EncodeHexWide(u"Two Up, Collated")));
  ASSERT_TRUE(root.SetString(u"DriverVersion", u"5.0.0.1"));
  CUICmd_Favorite upgraded(Data());
  Names names;
  upgraded.GetNames(&names);
  EXPECT_EQ(names, (Names{u"Previous Settings", u"Mine", u"Two Up, Collated"}));
  WString version;
  root.GetString(u"DriverVersion", &version);
  EXPECT_EQ(version, u"6.0.0.115");
}

}  // namespace
