// Conflict and input messages: the message form of display names, insert
// formatting, and what each kind of box shows and answers.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "constraints/cst_message.h"
#include "plat/ui_script.h"
#include "win/winuser.h"

using Qzpf::WString;

namespace {

// Strings "<id>[%1|%2|...]" so every insert shows; display names from maps.
class FakeHost : public Qzpf::ICstMessageHost {
 public:
  std::map<std::string, WString> featureNames;
  std::map<std::string, std::vector<std::string>> attributes;  // "feature/attr"
  std::map<std::string, std::string> options, device;
  std::map<UINT, WString> strings;
  bool LoadString(const WString& modules, UINT id, WString* text) override {
    EXPECT_EQ(modules, u"M.rsb");
    auto it = strings.find(id);
    if (it != strings.end()) return *text = it->second, true;
    if (id == 9999) return false;
    *text = Qzpf::Utf8ToWide("<" + std::to_string(id) + ">") + u"%1|%2|%3|%4;";
    return true;
  }
  bool GetFeatureDisplayName(const std::string& f, WString* name) override {
    *name = featureNames.count(f) ? featureNames[f] : Qzpf::Utf8ToWide(f);
    return true;
  }
  bool GetOptionDisplayName(const std::string&, const std::string& o, WString* name) override {
    *name = Qzpf::Utf8ToWide(o);
    return true;
  }
  HRESULT GetFeatureAttribute(const std::string& f, const std::string& a, std::vector<std::string>* v) override {
    auto it = attributes.find(f + "/" + a);
    if (it == attributes.end()) return E_FAIL;
    *v = it->second;
    return S_OK;
  }
  HRESULT GetOption(const std::string& f, std::string* o) override {
    auto it = options.find(f);
    if (it == options.end()) return E_FAIL;
    *o = it->second;
    return S_OK;
  }
  HRESULT GetDeviceAttribute(const std::string& n, std::string* v) override {
    auto it = device.find(n);
    if (it == device.end()) return E_FAIL;
    *v = it->second;
    return S_OK;
  }
};

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::ui::ResetScript(); }
  void TearDown() override { plat::ui::ResetScript(); }
  plat::ui::MessageBoxCall Last() {
    auto calls = plat::ui::MessageBoxCalls();
    EXPECT_FALSE(calls.empty());
    return calls.empty() ? plat::ui::MessageBoxCall{} : calls.back();
  }
  FakeHost host_;
  WString modules_ = u"M.rsb";
};

TEST(MessageForm, VariantsAfterCarriageReturns) {
  struct Case {
    const char16_t* name;
    const char16_t* form;
  } cases[] = {
      {u"Plain", u"Plain"},
      {u"a\rb", u""},
      {u"General \r", u"General"},
      {u"word \r\r second", u"second"},
      {u"word \rQ\r second", u"word"},
      {u"gen \r\r first \rQ\r other", u"first"},
      {u"gen \rQ\r x \r\r last", u"last"},
      {u"\r\r y", u"y"},
  };
  for (const auto& c : cases) EXPECT_EQ(Qzpf::MessageForm(c.name), c.form) << Qzpf::WideToUtf8(c.name);
}

TEST(FormatInserts, ReplacesOnlyTheGivenInserts) {
  struct Case {
    const char16_t* text;
    std::vector<WString> inserts;
    const char16_t* out;
  } cases[] = {
      {u"%1 and %2", {u"a", u"b"}, u"a and b"},
      {u"100%% of %1", {u"x"}, u"100% of x"},
      {u"%1%n%2", {u"a", u"b"}, u"a\r\nb"},
      {u"%1!s! ok", {u"a"}, u"a ok"},
      {u"%3 stays", {u"a"}, u"%3 stays"},
      {u"cut%0 here", {u"a"}, u"cut"},
      {u"%12", {u"a"}, u"%12"},
  };
  for (const auto& c : cases) EXPECT_EQ(Qzpf::FormatInserts(c.text, c.inserts), c.out) << Qzpf::WideToUtf8(c.text);
}

TEST_F(MessagesTest, ParagraphsWithoutInsertsStayLiteral) {
  Qzpf::CMessage box(&host_, modules_, nullptr, 48);
  box.SetCaption(u"old");
  EXPECT_FALSE(box.SetCaptionById(9999));
  box.AddText(u"%1 %% ", {});
  box.AddText(u"%1 %% ", {u"x"});
  box.AddTextById(9999, {u"y"});
  box.Show();
  EXPECT_EQ(Last().caption, u"old");
  EXPECT_EQ(Last().text, u"%1 %% x % ");
  EXPECT_EQ(Last().type, 48u);
}

TEST_F(MessagesTest, RefusalListsEachCausingFeatureOnce) {
  host_.featureNames["Duplex"] = u"&Duplex \r\r T&wo Sides";
  Qzpf::CCstMessage_07 message(&host_, modules_, nullptr);
  plat::ui::PushMessageBoxAnswer(IDCANCEL);
  EXPECT_FALSE(message.Confirm("Duplex", "On", {{"PaperType", "Film", 4}, {"Staple", "Corner", 4}, {"PaperType", "Labels", 4}}));
  EXPECT_EQ(Last().caption, u"<4011>%1|%2|%3|%4;");
  EXPECT_EQ(Last().text, u"<4012>Two Sides|On|%3|%4;<4010>PaperType|Film|%3|%4;<4010>Staple|Corner|%3|%4;");
  plat::ui::PushMessageBoxAnswer(IDOK);
  EXPECT_TRUE(message.Confirm("Duplex", "On", {}));
}

TEST_F(MessagesTest, ChangeMessageSkipsTheChangedFeature) {
  host_.options["Staple"] = "Corner";
  Qzpf::CCstMessage_08 message(&host_, modules_, nullptr, 68);
  plat::ui::PushMessageBoxAnswer(IDNO);
  EXPECT_FALSE(message.Confirm("Duplex", "On", {{"Duplex", "On", 0}, {"Staple", "None", 0}}));
  EXPECT_EQ(Last().text, u"<4014>Duplex|On|%3|%4;<4010>Staple|Corner|%3|%4;<4015>%1|%2|%3|%4;<4010>Staple|None|%3|%4;");
  EXPECT_EQ(Last().type, 68u);
  plat::ui::PushMessageBoxAnswer(IDYES);
  EXPECT_TRUE(message.Confirm("Duplex", "On", {{"Duplex", "On", 0}}));
  EXPECT_EQ(Last().text, u"<4014>Duplex|On|%3|%4;<4015>%1|%2|%3|%4;");
}

TEST_F(MessagesTest, InputMessagesShowLimitsNumbersAndTexts) {
  host_.attributes["Name/*MaxLength:"] = {"255"};
  host_.attributes["Name/*MinLength:"] = {"2"};
  std::string feature = "Name";
  struct Case {
    std::function<int()> show;
    UINT caption;
    const char16_t* text;
    UINT style;
  } cases[] = {
      {[&] { return Qzpf::CCstMessage_24(&host_, modules_, nullptr, feature).Show(); }, 4016, u"<4017>Name|2|255|127;", 48},
      {[&] { return Qzpf::CCstMessage_29(&host_, modules_, nullptr, feature, -7).Show(); }, 4018, u"<4019>Name|-7|%3|%4;", 48},
      {[&] { return Qzpf::CCstMessage_30(&host_, modules_, nullptr, feature, u"t").Show(); }, 4020, u"<4021>Name|t|%3|%4;", 49},
      {[&] { return Qzpf::CCstMessage_36(&host_, modules_, nullptr, feature).Show(); }, 4022, u"<4023>Name|%2|%3|%4;", 49},
      {[&] { return Qzpf::CCstMessage_41(&host_, modules_, nullptr, feature).Show(); }, 4067, u"<4068>Name|2|255|%4;", 49},
      {[&] { return Qzpf::CCstMessage_54(&host_, modules_, nullptr, feature).Show(); }, 4024, u"<4025>Name|2|255|%4;", 48},
      {[&] { return Qzpf::CCstMessage_55(&host_, modules_, nullptr).ShowWithArgs("Name", 9); }, 4026, u"<4027>Name|9|255|%4;", 48},
      {[&] { return Qzpf::CCstMessage_57(&host_, modules_, nullptr, feature, u"u").Show(); }, 4099, u"<4105>Name|u|%3|%4;", 48},
      {[&] { return Qzpf::CCstMessage_96(&host_, modules_, nullptr).ShowWithArgs("Name"); }, 4095, u"<4096>Name|255|%3|%4;", 48},
      {[&] { return Qzpf::CCstMessage_01(&host_, modules_, nullptr).ShowWithArgs(u"a", u"b", u"c"); }, 4030, u"<4031>a|b|c|%4;", 48},
      {[&] { return Qzpf::CCstMessage_98(&host_, modules_, nullptr).ShowWithArgs(u"a"); }, 4077, u"<4078>a|%2|%3|%4;", 64},
      {[&] { return Qzpf::CCstMessage_68(&host_, modules_, nullptr).Show(); }, 4043, u"<4044>%1|%2|%3|%4;", 48},
      {[&] { return Qzpf::CCstMessage_94(&host_, modules_, nullptr).ShowWithArgs(4057, 4058); }, 4057, u"<4058>%1|%2|%3|%4;", 68},
      {[&] { return Qzpf::CCstMessage_97(&host_, modules_, nullptr).ShowWithArgs(4075, 4076, u"z"); }, 4075, u"<4076>z|%2|%3|%4;", 68},
      {[&] { return Qzpf::CCstMessage_90(&host_, modules_, nullptr, feature).ShowWithArgs(4049, 4050); }, 4049, u"<4050>Name|%2|%3|%4;", 48},
      {[&] { return Qzpf::CCstMessage_86(&host_, modules_, nullptr).ShowWithArgs("Name", u"a", u"b"); }, 4097,
       u"<4098>Name|%2|%3|%4;<4106>a|b|%3|%4;", 48},
      {[&] { return Qzpf::CCstMessage_48(&host_, modules_, nullptr).Show(); }, 4069, u"<4070>0||0|;", 48},
  };
  for (const auto& c : cases) {
    plat::ui::PushMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(c.show(), IDCANCEL);
    auto box = Last();
    EXPECT_EQ(box.caption, Qzpf::Utf8ToWide("<" + std::to_string(c.caption) + ">") + u"%1|%2|%3|%4;");
    EXPECT_EQ(box.text, c.text) << c.caption;
    EXPECT_EQ(box.type, c.style) << c.caption;
  }
  // The replacement message puts its text in place of "[%1]" unformatted.
  host_.strings[4088] = u"Form [%1] exists; %2 stays";
  WString replacement = u"Mine";
  Qzpf::CCstMessage_10(&host_, modules_, nullptr, replacement, 48).ShowWithArgs(4087, 4088);
  EXPECT_EQ(Last().text, u"Form Mine exists; %2 stays");
}

TEST_F(MessagesTest, FormLimitMessagesFollowTheSharingSetting) {
  host_.device["*MaxLocalForm:"] = "20x";
  host_.device["*MaxCommonForm:"] = "30";
  Qzpf::CCstMessage_100 message(&host_, modules_, nullptr);
  EXPECT_FALSE(message.Confirm("", "", {}));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  struct Case {
    const char* share;
    const char16_t* text;
  } cases[] = {{"Off", u"<4082>20|%2|%3|%4;"}, {"On", u"<4082>30|%2|%3|%4;"}, {"", u"<4082>30|%2|%3|%4;"}};
  for (const auto& c : cases) {
    host_.options["ShareCustomForm"] = c.share;
    EXPECT_TRUE(message.Confirm("", "", {}));
    EXPECT_EQ(Last().text, c.text);
  }
  plat::ui::PushMessageBoxAnswer(IDNO);
  EXPECT_FALSE(Qzpf::CCstMessage_99(&host_, modules_, nullptr).Confirm("", "", {}));
  EXPECT_EQ(Last().text, u"<4080>30|%2|%3|%4;");
}

TEST_F(MessagesTest, CreatorChoosesByKind) {
  Qzpf::CCstMessageCreator creator(&host_, modules_, nullptr);
  EXPECT_NE(dynamic_cast<Qzpf::CCstMessage_07*>(creator.Create(4, "").get()), nullptr);
  EXPECT_NE(dynamic_cast<Qzpf::CCstMessage_08*>(creator.Create(3, "").get()), nullptr);
  EXPECT_NE(dynamic_cast<Qzpf::CCstMessage_08*>(creator.Create(2, "").get()), nullptr);
  for (uint32_t kind : {0u, 1u, 5u, 7u, 8u}) {
    auto message = creator.Create(kind, "WARNING_99");
    EXPECT_EQ(dynamic_cast<Qzpf::CCstMessage_07*>(message.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Qzpf::CCstMessage_08*>(message.get()), nullptr);
    EXPECT_TRUE(message->Confirm("F", "o", {}));
    EXPECT_EQ(message->Show(), 0);
  }
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
}

}  // namespace
