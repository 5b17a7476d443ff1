// Message boxes: default buttons, scripted answers, the record of calls.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "plat/ui_script.h"
#include "win/error.h"
#include "win/winuser.h"

namespace {

// Checks what MessageBoxW answers with and without a script, and what is recorded of each call.
// Scripted answers wait in a queue and are taken one per box; with the queue empty a box answers
// its default button. Queue and record outlive a single test, so the fixture resets them before
// and after each one.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::ui::ResetScript(); }
  void TearDown() override { plat::ui::ResetScript(); }
};

TEST_F(MessageBoxTest, UnscriptedBoxesAnswerTheirDefaultButton) {
  // The table is used twice, for the returned answers and for the record, so the calls must be
  // recorded in the order they were made.
  struct Case {
    UINT type;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // no second button: the first
      {MB_OKCANCEL | MB_ICONINFORMATION, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING, IDNO},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, IDTRYAGAIN},
      {MB_YESNO | MB_HELP | MB_DEFBUTTON3, IDHELP},
      {MB_YESNO | MB_DEFBUTTON4, IDYES},
  };
  for (const Case& c : cases) {
    // The default-button flag counts the buttons the box has: MB_HELP adds a third one to
    // MB_YESNO, so MB_DEFBUTTON3 gives IDHELP, while MB_DEFBUTTON4 falls back to the first.
    EXPECT_EQ(c.answer, MessageBoxW(nullptr, u"text", u"caption", c.type)) << std::hex << c.type;
  }
  std::vector<plat::ui::MessageBoxCall> calls = plat::ui::MessageBoxCalls();
  ASSERT_EQ(sizeof cases / sizeof cases[0], calls.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(cases[i].type, calls[i].type);
    EXPECT_EQ(cases[i].answer, calls[i].answer);
    EXPECT_FALSE(calls[i].scripted);
  }
}

TEST_F(MessageBoxTest, ScriptedAnswersAreUsedInOrderAndRecorded) {
  plat::ui::PushMessageBoxAnswer(IDCANCEL);
  plat::ui::PushMessageBoxAnswer(IDRETRY);
  EXPECT_EQ(2u, plat::ui::PendingMessageBoxAnswers());
  // The handle is an arbitrary number that only has to turn up again in the record.
  HWND owner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(IDCANCEL, MessageBoxW(owner, u"Disk full.\nRetry?", u"Driver", MB_OKCANCEL | MB_SETFOREGROUND));
  // A null text is recorded as an empty string and a null caption as "Error".
  EXPECT_EQ(IDRETRY, MessageBoxW(nullptr, nullptr, nullptr, MB_RETRYCANCEL));
  // Both scripted answers are used up here, so the default button answers and the call is marked
  // as not scripted.
  EXPECT_EQ(IDOK, MessageBoxW(nullptr, u"after the script", u"c", MB_OKCANCEL));
  EXPECT_EQ(0u, plat::ui::PendingMessageBoxAnswers());

  std::vector<plat::ui::MessageBoxCall> calls = plat::ui::MessageBoxCalls();
  ASSERT_EQ(3u, calls.size());
  EXPECT_EQ(owner, calls[0].owner);
  EXPECT_EQ(u"Disk full.\nRetry?", calls[0].text);
  EXPECT_EQ(u"Driver", calls[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_SETFOREGROUND), calls[0].type);
  EXPECT_EQ(IDCANCEL, calls[0].answer);
  EXPECT_TRUE(calls[0].scripted);
  EXPECT_EQ(u"", calls[1].text);
  EXPECT_EQ(u"Error", calls[1].caption);
  EXPECT_FALSE(calls[2].scripted);

  plat::ui::PushMessageBoxAnswer(IDYES);
  // Clearing drops the record and also the answer still waiting.
  plat::ui::ClearMessageBoxes();
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  EXPECT_EQ(0u, plat::ui::PendingMessageBoxAnswers());
}

TEST_F(MessageBoxTest, UnknownButtonSetFailsWithoutTakingAnAnswer) {
  plat::ui::PushMessageBoxAnswer(IDNO);
  SetLastError(0);
  // 0x7 is one above MB_CANCELTRYCONTINUE, the last button set. The failed call is still recorded,
  // with answer 0, and the waiting IDNO stays in the queue.
  EXPECT_EQ(0, MessageBoxW(nullptr, u"t", u"c", 0x7));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE), GetLastError());
  EXPECT_EQ(1u, plat::ui::PendingMessageBoxAnswers());
  ASSERT_EQ(1u, plat::ui::MessageBoxCalls().size());
  EXPECT_EQ(0, plat::ui::MessageBoxCalls()[0].answer);
}

TEST_F(MessageBoxTest, BoxesFromManyThreadsAreAllAnsweredAndRecorded) {
  constexpr int kThreads = 8, kEach = 200;
  // Half of the 1600 boxes get a scripted IDNO. The others default to IDYES, so the count of IDNO
  // shows how many scripted answers were handed out.
  for (int i = 0; i < kThreads * kEach / 2; ++i) plat::ui::PushMessageBoxAnswer(IDNO);
  std::vector<std::thread> threads;
  std::vector<int> noes(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &noes] {
      for (int i = 0; i < kEach; ++i) {
        // Each thread counts in its own element, so the counters need no lock; they are added up
        // after the joins.
        if (MessageBoxW(nullptr, u"t", u"c", MB_YESNO) == IDNO) ++noes[static_cast<size_t>(t)];
      }
    });
  }
  for (auto& th : threads) th.join();
  int total = 0;
  for (int n : noes) total += n;
  EXPECT_EQ(kThreads * kEach / 2, total);  // every scripted answer used once, the rest defaulted
  EXPECT_EQ(static_cast<size_t>(kThreads * kEach), plat::ui::MessageBoxCalls().size());
}

}  // namespace
