// Named texts (file names of companion files), path texts (registry key
// paths) and the pictures that header fields and layers name.
#include "ddd_model_test_support.h"

namespace {

using model_test::Builder;
using model_test::Model;
using model_test::ModelTest;
using model_test::U8;

// Reads texts and pictures that a description names indirectly. A kind or path number is mapped to
// a header field or to an element of field 36, and the text found there must pass a check before
// the caller gets a copy to free. For pictures, a header field or a layer holds the ID of a
// picture record, which is then read for its data. A number with no text behind it gives
// DDD_ERR_BAD, and a text that the check refuses gives DDD_ERR_MISSING.
class ModelTextTest : public ModelTest {
 protected:
  // Fields 17-22 hold "f17.dll" to "f22.dll"; field 36 holds "e0.dll" to
  // "e16.dll".
  static Builder Description() {
    Builder b;
    // Each text carries its own field or element number, so a wrong mapping shows in the text that
    // comes back.
    for (int f = 17; f <= 22; ++f) b.d.fields[f].texts = {ddc::Text("f" + std::to_string(f) + ".dll")};
    for (int e = 0; e <= 16; ++e) b.d.fields[36].texts.push_back(ddc::Text("e" + std::to_string(e) + ".dll"));
    b.d.fields[30].texts = {ddc::Text("SOFTWARE\\Vendor\\Model")};
    b.d.fields[33].texts = {ddc::Text("Software\\Vendor\\Users")};
    return b;
  }
};

TEST_F(ModelTextTest, NamedTextKindsAndTheirFields) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  struct Case {
    DWORD kind;
    const char* text;  // nullptr: status 1
  };
  // Kinds 0 to 5 lie in fields 17 to 22. From 6 on they are elements of field 36, and the gaps at
  // 12, 13 and 23 shift the element: 11 is element 11-6=5, 14 is 14-8=6, 24 is 24-9=15.
  const Case cases[] = {
      {0, "f17.dll"}, {2, "f19.dll"}, {3, "f20.dll"}, {5, "f22.dll"},  {6, "e0.dll"},   {8, "e2.dll"},
      {11, "e5.dll"}, {12, nullptr},  {13, nullptr},  {14, "e6.dll"},  {20, "e12.dll"}, {21, "e13.dll"},
      {22, "e14.dll"}, {23, nullptr}, {24, "e15.dll"}, {25, "e16.dll"}, {26, nullptr},  {0xFFFFFFFF, nullptr},
  };
  for (const Case& c : cases) {
    // The pointer starts as a value that is not null, so the null after a failure must come from
    // the call.
    LPWSTR text = reinterpret_cast<LPWSTR>(1);
    const DDD_STATUS s = DDD_GetNamedText(model.main(), c.kind, &text);
    if (!c.text) {
      EXPECT_EQ(DDD_ERR_BAD, s) << c.kind;
      EXPECT_EQ(nullptr, text);
      continue;
    }
    ASSERT_EQ(DDD_OK, s) << c.kind;
    EXPECT_EQ(c.text, U8(text)) << c.kind;
    GlobalFree(text);
  }
  // A description whose field 36 holds fewer elements.
  Builder b = Description();
  // Leaves e0 to e2. Kind 25 needs element 16, so a valid kind still fails when the stored list is
  // too short.
  b.d.fields[36].texts.resize(3);
  Model shorter(Open(b));
  ASSERT_NE(nullptr, shorter.m);
  LPWSTR text = nullptr;
  EXPECT_EQ(DDD_ERR_BAD, DDD_GetNamedText(shorter.main(), 25, &text));
  EXPECT_EQ(nullptr, text);
}

TEST_F(ModelTextTest, NamedTextsThatAreNoPlainFileNameAreRefused) {
  const char* refused[] = {"..\\evil.dll", "sub\\lib.dll", "sub/lib.dll", "C:lib.dll", "lib..dll", "..", ".",
                           ""};
  for (const char* name : refused) {
    Builder b = Description();
    b.d.fields[20].texts = {ddc::Text(name)};
    // Element 13 is kind 21 and field 20 is kind 3, so both storage places are put through the
    // check.
    b.d.fields[36].texts[13] = ddc::Text(name);
    Model model(Open(b));
    ASSERT_NE(nullptr, model.m);
    for (DWORD kind : {3u, 21u}) {
      LPWSTR text = reinterpret_cast<LPWSTR>(1);
      EXPECT_EQ(DDD_ERR_MISSING, DDD_GetNamedText(model.main(), kind, &text)) << "'" << name << "' kind " << kind;
      EXPECT_EQ(nullptr, text);
    }
  }
  // Single dots are allowed anywhere, even in front, and so are spaces. Two dots in a row are
  // refused, as in "lib..dll" above.
  const char* accepted[] = {"job ctl.dll", "a.b.c", ".hidden", "x"};
  for (const char* name : accepted) {
    Builder b = Description();
    b.d.fields[20].texts = {ddc::Text(name)};
    Model model(Open(b));
    ASSERT_NE(nullptr, model.m);
    LPWSTR text = nullptr;
    ASSERT_EQ(DDD_OK, DDD_GetNamedText(model.main(), 3, &text)) << name;
    EXPECT_EQ(name, U8(text));
    GlobalFree(text);
  }
}

TEST_F(ModelTextTest, PathTextsAreRelativeKeyPaths) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  LPWSTR text = nullptr;
  ASSERT_EQ(DDD_OK, DDD_GetPathText(model.main(), DDD_PATH_MODEL_KEY, &text));
  EXPECT_EQ("SOFTWARE\\Vendor\\Model", U8(text));
  GlobalFree(text);
  ASSERT_EQ(DDD_OK, DDD_GetPathText(model.main(), DDD_PATH_USER_KEY, &text));
  EXPECT_EQ("Software\\Vendor\\Users", U8(text));
  GlobalFree(text);
  EXPECT_EQ(DDD_ERR_BAD, DDD_GetPathText(model.main(), 2, &text));
  EXPECT_EQ(nullptr, text);

  struct Case {
    const char* path;
    bool accepted;
  };
  // Each part between backslashes must be non-empty and neither "." nor "..". "A\\.b\\..c" passes
  // because its dots belong to longer names; "A\\\\B" fails on the empty part in the middle.
  const Case cases[] = {
      {"Model", true},        {"A\\B\\C", true},    {"A\\.b\\..c", true}, {"", false},        {"\\A", false},
      {"A\\", false},         {"A\\\\B", false},    {"A\\..\\B", false},  {"..", false},      {"A\\.", false},
  };
  for (const Case& c : cases) {
    Builder b = Description();
    b.d.fields[30].texts = {ddc::Text(c.path)};
    Model m(Open(b));
    ASSERT_NE(nullptr, m.m);
    LPWSTR p = nullptr;
    EXPECT_EQ(c.accepted ? DDD_OK : DDD_ERR_MISSING, DDD_GetPathText(m.main(), DDD_PATH_MODEL_KEY, &p))
        << "'" << c.path << "'";
    // A refused path leaves null here, and GlobalFree below accepts that.
    if (p) {
      EXPECT_EQ(c.path, U8(p));
    }
    GlobalFree(p);
  }
}

TEST_F(ModelTextTest, PicturesOfHeaderFieldsAndLayers) {
  Builder b = Description();
  ddc::PictureRecord picture;
  picture.kind = 1;
  picture.number1 = 11;
  picture.number2 = 22;
  picture.data = {9, 8, 7};
  b.Add(DDD_REC_PICTURE, 5, picture);
  // The field holds the ID of the picture record, so 5 leads to the record added above.
  b.d.fields[1].numbers = {5};
  ddc::LayerRecord layer;
  layer.x = 30;
  layer.y = 40;
  layer.pictureId = 5;
  b.Add(DDD_REC_LAYER, 1, layer);
  Model model(Open(b));
  ASSERT_NE(nullptr, model.m);

  WORD first = 0, second = 0;
  BYTE* data = nullptr;
  DWORD size = 0;
  ASSERT_EQ(DDD_OK, DDD_GetReferencedText(model.main(), model.linked(), 1, &first, &second, &data, &size));
  EXPECT_EQ(11, first);
  EXPECT_EQ(22, second);
  ASSERT_EQ(3u, size);
  EXPECT_EQ(7, data[2]);
  GlobalFree(data);
  // Field 4 is 16-bit too but names no picture; field 2 is 32-bit.
  EXPECT_EQ(DDD_ERR_MISSING, DDD_GetReferencedText(model.main(), model.linked(), 4, &first, &second, &data, &size));
  EXPECT_EQ(DDD_ERR_BAD, DDD_GetReferencedText(model.main(), model.linked(), 2, &first, &second, &data, &size));
  // The pointer still held the block freed above, so this also shows that a failing call clears
  // it.
  EXPECT_EQ(nullptr, data);

  DDD_RECORD* record = nullptr;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_LAYER, 1, 0, &record));
  WORD x = 0, y = 0;
  ASSERT_EQ(DDD_OK, DDD_GetLayerPicture(model.main(), model.linked(), record, &x, &y, &data, &size));
  // The position is the layer's own, 30 and 40, not the picture's numbers 11 and 22.
  EXPECT_EQ(30, x);
  EXPECT_EQ(40, y);
  EXPECT_EQ(3u, size);
  GlobalFree(data);
  // With -1 the call takes a record of whatever type; a real type number would be checked.
  DDD_FreeRecord(&record, -1);
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_PICTURE, 5, 0, &record));
  // The record is the very picture that the layer names, but the function wants a layer and
  // refuses other types.
  EXPECT_EQ(DDD_ERR_BAD, DDD_GetLayerPicture(model.main(), model.linked(), record, &x, &y, &data, &size));
  DDD_FreeRecord(&record, -1);
}

}  // namespace
