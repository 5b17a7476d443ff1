// Message slots and the dispatcher: which slot each message reaches by
// window kind, how control messages find their row (the group's rows,
// then the common rows), the change refresh a handler's report starts,
// and the group broadcast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework_fixture.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "win/heap.h"

namespace {

using fwtest::PageWindowTest;

struct Seen {
  int32_t ctrlId;
  int32_t message;
};
std::vector<Seen> g_seen;
int32_t g_answer = 0;
bool g_reportChange = false;

int32_t Recorder(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM, const CTRL_DESC* row, const void*) {
  g_seen.push_back({row->ctrlId, message});
  if (g_reportChange && message == WM_COMMAND) {
    // A change with an empty list still refreshes the whole page.
    auto* ids = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t)));
    UI_CtxSetResult(context, UI_RESULT_CHANGED, ids, row);
  }
  return g_answer;
}

int32_t AnswerOneAt1002(UI_HANDLER_CTX*, int32_t message, WPARAM, LPARAM, const CTRL_DESC* row, const void*) {
  g_seen.push_back({row->ctrlId, message});
  return row->ctrlId == 1002 ? 1 : 0;
}

const CTRL_DESC kRows[] = {
    {1001, 0, nullptr, 0, Recorder, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {UI_NO_ID, 0, nullptr, 0, Recorder, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1003, 0, nullptr, 3, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},  // no handler at all
    {1004, 0, nullptr, 0, Recorder, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};
const CTRL_DESC kQueryRows[] = {
    {1001, 0, nullptr, 0, AnswerOneAt1002, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1002, 0, nullptr, 0, AnswerOneAt1002, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1003, 0, nullptr, 0, AnswerOneAt1002, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

std::string Ids() {
  std::string out;
  for (const Seen& s : g_seen) out += std::to_string(s.ctrlId) + ":" + std::to_string(s.message) + " ";
  return out;
}

TEST(MessageSlots, EachMessageByWindowKind) {
  struct Case {
    UINT message;
    int code;
    int16_t kind;
    int found;
    int32_t slot;
    UI_SLOT_HANDLER handler;
  };
  const Case cases[] = {
      {WM_COMMAND, 0, UI_WND_PAGE, 1, 0, UI_SlotPageCommand},
      {WM_COMMAND, 0, UI_WND_DIALOG, 1, 0, UI_SlotControlMessage},
      {WM_COMMAND, 0, UI_WND_NESTED_PAGE, 1, 0, UI_SlotControlMessage},
      {WM_INITDIALOG, 0, UI_WND_PAGE, 1, 1, UI_SlotInitPage},
      {WM_INITDIALOG, 0, UI_WND_NESTED_PAGE, 1, 1, UI_SlotInitNestedPage},
      {WM_INITDIALOG, 0, UI_WND_DIALOG, 1, 1, UI_SlotInitDialog},
      {WM_NOTIFY, static_cast<int>(PSN_SETACTIVE), UI_WND_PAGE, 1, 2, UI_SlotSetActive},
      {WM_NOTIFY, static_cast<int>(PSN_APPLY), UI_WND_DIALOG, 1, 5, UI_SlotApply},
      {WM_NOTIFY, static_cast<int>(PSN_RESET), UI_WND_PAGE, 1, 4, UI_SlotReset},
      {WM_NOTIFY, -551, UI_WND_PAGE, 1, 7, nullptr},  // a slot without a handler
      {WM_NOTIFY, static_cast<int>(PSN_WIZBACK), UI_WND_PAGE, 0, -1, nullptr},
      {WM_HSCROLL, 0, UI_WND_PAGE, 1, 9, UI_SlotControlMessage},
      {WM_PAINT, 0, UI_WND_DIALOG, 1, 18, UI_SlotBroadcast},
      {WM_DESTROY, 0, UI_WND_PAGE, 1, 20, UI_SlotDestroy},
      {UI_MSG_GET_GROUP, 0, UI_WND_PAGE, 1, 22, UI_SlotGetGroupIndex},
      {UI_MSG_NEXT_ITEM, 0, UI_WND_PAGE, 1, 26, UI_SlotNextItem},
      {UI_MSG_CTRL_3, 0, UI_WND_PAGE, 1, 27, UI_SlotControlMessage},
      {WM_TIMER, 0, UI_WND_PAGE, 0, -1, nullptr},
      {WM_COMMAND, 0, 2, 0, 0, nullptr},  // no such window kind: the slot is still told
  };
  for (const Case& c : cases) {
    NMHDR header = {};
    header.code = static_cast<UINT>(c.code);
    UI_SLOT_HANDLER handler = nullptr;
    int32_t slot = 99;
    EXPECT_EQ(c.found, UI_FindMsgSlot(c.message, 0, c.message == WM_NOTIFY ? reinterpret_cast<LPARAM>(&header) : 0,
                                      c.kind, &handler, &slot))
        << c.message << " " << c.code;
    EXPECT_EQ(c.slot, slot) << c.message << " " << c.code;
    if (c.found) {
      EXPECT_EQ(c.handler, handler) << c.message << " " << c.code;
    }
  }
  EXPECT_EQ(UI_MSG_SLOT_ROWS, [] {
    int rows = 0;
    while (UI_MSG_SLOT_TABLE[rows].message != 0) ++rows;
    return rows;
  }());
}

TEST(MessageSlots, PickSlotReplacesOnlyTheWantedSlot) {
  UI_SLOT_HANDLER handler = UI_SlotApply;
  EXPECT_EQ(1, UI_PickSlot(UI_SlotReset, 3, &handler, 1));
  EXPECT_EQ(UI_SlotApply, handler);
  EXPECT_EQ(1, UI_PickSlot(UI_SlotReset, 1, &handler, 1));
  EXPECT_EQ(UI_SlotReset, handler);
  EXPECT_EQ(0, UI_PickSlot(UI_SlotReset, 28, &handler, 1));
  EXPECT_EQ(0, UI_PickSlot(UI_SlotReset, 1, nullptr, 1));
  EXPECT_EQ(0, UI_DispatchToSlot(nullptr, WM_COMMAND, 0, 0, 0, UI_WND_PAGE, nullptr));
}

class DispatchTest : public PageWindowTest {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_answer = 0;
    g_reportChange = false;
  }
};

TEST_F(DispatchTest, CommandsFindTheirRowOrAreLeftAlone) {
  MakePage(kRows, 4);
  EXPECT_EQ(0, Send(WM_COMMAND, MAKEWPARAM(1004, BN_CLICKED), 0));
  EXPECT_EQ("1004:273 ", Ids());
  g_seen.clear();
  EXPECT_EQ(1, Send(WM_COMMAND, MAKEWPARAM(4711, BN_CLICKED), 0)) << "an unknown control is answered 1";
  EXPECT_EQ(0, Send(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0)) << "a row without any handler answers 0";
  EXPECT_TRUE(g_seen.empty());
  // Esc on a sheet page stays unhandled, so the sheet closes.
  EXPECT_EQ(0, Send(WM_COMMAND, IDCANCEL, 0));
}

TEST_F(DispatchTest, AReportedChangeTellsTheSheetAndRefreshesEveryRow) {
  MakePage(kRows, 4);
  g_reportChange = true;
  EXPECT_EQ(0, Send(WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0));
  // The row's command, then 2524 to every row that has a handler (the
  // windowless row too), in table order.
  EXPECT_EQ("1001:273 1001:2524 -3:2524 1004:2524 ", Ids());
}

TEST_F(DispatchTest, GroupIndexQueryAndBroadcasts) {
  MakePage(kRows, 4);
  int32_t group = -1;
  EXPECT_EQ(0, Send(UI_MSG_GET_GROUP, 0, reinterpret_cast<LPARAM>(&group)));
  EXPECT_EQ(fwtest::kGroup, group);
  EXPECT_EQ(0, Send(UI_MSG_GET_GROUP, 0, 0)) << "a null target is fine";
  EXPECT_EQ(0, Send(WM_PAINT, 0, 0));
  EXPECT_EQ("1001:15 -3:15 1004:15 ", Ids());
}

TEST_F(DispatchTest, TheQueryBroadcastStopsAtTheFirstOtherAnswer) {
  MakePage(kQueryRows, 3);
  UI_HANDLER_CTX context;
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, UI_MSG_QUERY, UI_WND_PAGE);
  EXPECT_EQ(1, UI_GroupBroadcast(&context, UI_MSG_QUERY, 0, 0, kQueryRows, 3, 0));
  EXPECT_EQ("1001:2526 1002:2526 ", Ids());
  g_seen.clear();
  // Any other message goes to every row; the last different answer stands.
  EXPECT_EQ(1, UI_GroupBroadcast(&context, UI_MSG_AFTER_CHANGE, 0, 0, kQueryRows, 3, 0));
  EXPECT_EQ(3u, g_seen.size());
}

TEST_F(DispatchTest, WindowsWithoutARecordGetNoGroup) {
  MakePage(kRows, 4);
  SetWindowLongPtrW(window_, DWLP_USER, 0);
  EXPECT_EQ(nullptr, UI_WndGetState(window_));
  EXPECT_EQ(nullptr, UI_GroupAt(window_, fwtest::kGroup));
  void* devmode = &devmode;
  void* second = nullptr;
  EXPECT_EQ(0, UI_WndGetDevmodes(window_, &devmode, &second));
  EXPECT_EQ(1, Send(WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0)) << "no group: no row is found";
  SetWindowLongPtrW(window_, DWLP_USER, reinterpret_cast<LONG_PTR>(record_));
  EXPECT_EQ(-1, UI_GetCtrlGroupCount(window_, 59));
  EXPECT_EQ(-1, UI_GetCtrlGroupCount(window_, -1));
  EXPECT_EQ(4, UI_GetCtrlGroupCount(window_, fwtest::kGroup));
}

}  // namespace
