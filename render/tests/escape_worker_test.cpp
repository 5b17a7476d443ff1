// The escape worker on a bare PDEV (no model, no settings library: every
// setting reads 0), for the codes whose answers depend only on the PDEV's
// own state: sizes accepted and refused, what is stored, what is returned.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bare_pdev_test_support.h"
#include "core/util.h"
#include "render/escape.h"
#include "render/pdev.h"
#include "win/error.h"

namespace {

using namespace barepdev;  // the byte builders

// Gives the failure code the return type of GFX_Escape, so the comparisons below are between two
// ULONG values.
constexpr ULONG kFailed = ESC_FAILED;

// Tests set PDEV fields directly through pdev_, call one escape through Esc and then check three
// things: the result, the bytes in out_ and the PDEV fields the escape changed. The base fixture
// provides the PDEV.
class EscapeWorkerTest : public barepdev::BarePdevTest {
 protected:
  void SetUp() override {
    BarePdevTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function. Without this check
    // ResetAppEscapes would still run after a setup that did not finish.
    if (HasFatalFailure()) return;
    ResetAppEscapes();
  }
  // The escape with `in` as its input (none when empty) and an output of
  // `outSize` bytes (none when 0), kept in out_.
  ULONG Esc(ULONG code, const Bytes& in, size_t outSize = 0) {
    // The 0xEE fill marks bytes the escape did not write: an untouched DWORD reads 0xEEEEEEEE.
    // Assigning also drops the previous answer and makes the buffer exactly outSize bytes long.
    out_.assign(outSize, 0xEE);
    // An empty `in` is sent as a null pointer with size 0, so Esc(code, {}) tests a missing input,
    // not a zero-length buffer. The same holds for an outSize of 0.
    return GFX_Escape(pdev_, code, static_cast<ULONG>(in.size()), in.empty() ? nullptr : in.data(),
                      static_cast<ULONG>(outSize), outSize == 0 ? nullptr : out_.data());
  }
  // This assigns the whole state word, so flags set earlier are lost. A test that needs more flags
  // must add them after this call.
  void OpenSide() { pdev_->jobState.state = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN; }
  // The record is 8 bytes: a size field of 8, sub-code 1 and argument 0. It goes through the
  // escape itself, so it also overwrites out_. A failed ASSERT here leaves only this helper, and
  // the calling test goes on.
  void SwitchAppEscapesOn() { ASSERT_EQ(Esc(ESC_APP_CONTROL, Cat({U32(8), U16(1), U16(0)})), 1u); }

  // Holds the output of the latest Esc call only, so an answer must be checked before the next
  // call.
  Bytes out_;
};

TEST_F(EscapeWorkerTest, SupportQueryAnswersEveryCodeAndNeedsItsInput) {
  // The answer is not a plain yes or no: ESC_SETCOPYCOUNT gives 999 and ESC_LANGUAGE gives 4209,
  // while supported 0x50xx codes give 1. The four application escapes are listed with 0 because
  // nothing has switched them on yet.
  struct Case {
    ULONG code;
    ULONG answer;
  } cases[] = {
      {ESC_SETCOPYCOUNT, 999},  {ESC_PASSTHROUGH, 0},  {ESC_LANGUAGE, 4209}, {ESC_APP_CONTROL, 1},
      {ESC_APP_IMAGE, 0},       {ESC_APP_COLOUR, 0},   {ESC_APP_DOCUMENT, 0}, {ESC_APP_KEEP_BLOB, 0},
      {4213, 0},                {0x5001, 1},           {0x5025, 1},          {0x5044, 1},
      {0x5100, 1},              {0x5011, 0},           {0x5045, 0},          {ESC_QUERYESCSUPPORT, 0},
      {0x12345001, 1},  // only the low 16 bits of the asked code count
  };
  for (const Case& c : cases) {
    // The cast sends two bytes, so the last row, 0x12345001, is asked as 0x5001 and gets that
    // code's answer of 1.
    EXPECT_EQ(Esc(ESC_QUERYESCSUPPORT, U16(static_cast<uint16_t>(c.code))), c.answer) << std::hex << c.code;
  }
  // The application escapes answer once they are switched on.
  SwitchAppEscapesOn();
  for (ULONG code : {ESC_APP_IMAGE, ESC_APP_COLOUR, ESC_APP_DOCUMENT, ESC_APP_KEEP_BLOB}) {
    EXPECT_EQ(Esc(ESC_QUERYESCSUPPORT, U16(static_cast<uint16_t>(code))), 1u) << code;
  }
  EXPECT_EQ(Esc(ESC_QUERYESCSUPPORT, {}), kFailed);
  EXPECT_EQ(Esc(ESC_QUERYESCSUPPORT, {0x11}), kFailed) << "one byte holds no code";
  // Without a PDEV the query is still answered; any other code is refused.
  const Bytes asked = U16(ESC_LANGUAGE);
  // Esc always passes pdev_, so the calls without a PDEV have to go to GFX_Escape directly.
  EXPECT_EQ(GFX_Escape(nullptr, ESC_QUERYESCSUPPORT, 2, asked.data(), 0, nullptr), 4209u);
  // Clearing the last error first shows that the value checked below was set by this call and not
  // left by an earlier one.
  SetLastError(0);
  EXPECT_EQ(GFX_Escape(nullptr, 0x5020, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  pdev_->closingTag = 0;
  EXPECT_EQ(Esc(0x5020, {}), 0u) << "a PDEV with a broken tag is no PDEV";
  // The tag must be valid again before the unknown code is tried: a broken tag also answers 0, and
  // the next check would then pass for the wrong reason.
  pdev_->closingTag = PDEV_TAG;
  EXPECT_EQ(Esc(0x7777, {}), 0u) << "unknown codes answer 0";
}

TEST_F(EscapeWorkerTest, CopyCountWithoutModelMaximumKeepsTheCountAtLeastOne) {
  pdev_->copies = 3;
  // 50 is requested and accepted with result 1, yet the count stays 3. The count in force, not the
  // requested one, is what reaches the output and dmCopies.
  ASSERT_EQ(Esc(ESC_SETCOPYCOUNT, U32(50), 4), 1u);
  EXPECT_EQ(pdev_->copies, 3u) << "no model maximum: the count stays";
  EXPECT_EQ(Load32(out_.data()), 3u);
  SHORT dmCopies = 0;
  // The device mode is a plain byte array here, so its fields are copied out by offset instead of
  // being read through a cast pointer.
  std::memcpy(&dmCopies, pdev_->devmode + offsetof(DEVMODEW, dmCopies), 2);
  EXPECT_EQ(dmCopies, 3);
  // With both the kept and the requested count at 0, the result of 1 can only come from the lower
  // limit.
  pdev_->copies = 0;
  ASSERT_EQ(Esc(ESC_SETCOPYCOUNT, U32(0)), 1u);
  EXPECT_EQ(pdev_->copies, 1u);
  EXPECT_EQ(Esc(ESC_SETCOPYCOUNT, {1, 0, 0}), kFailed) << "three bytes hold no count";
  EXPECT_EQ(Esc(ESC_SETCOPYCOUNT, {}), kFailed);
}

TEST_F(EscapeWorkerTest, LanguageEscapeNeedsRoomForItsAnswer) {
  ASSERT_EQ(Esc(ESC_LANGUAGE, {1}, 5), 1u);
  // The explicit length of 5 makes the comparison include the terminating zero. Without it the
  // string would end at "PCL6" and a missing terminator would go unnoticed.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out_.data()), 5), std::string("PCL6\0", 5));
  for (size_t room : {size_t(4), size_t(0)}) {
    SetLastError(0);
    EXPECT_EQ(Esc(ESC_LANGUAGE, {1}, room), 0u) << room;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    if (room != 0) {
      EXPECT_EQ(out_[0], 0xEE) << "nothing written into a short output";
    }
  }
  EXPECT_EQ(Esc(ESC_LANGUAGE, {}, 8), 0u) << "no input";
}

TEST_F(EscapeWorkerTest, AppControlSwitchesAndAnswersCapabilities) {
  // Layout of a control record: a 4-byte size that must be 8, a 2-byte sub-code and a 2-byte
  // argument. Sub-code 1 switches the application escapes on, 2 switches them off, 3 asks for a
  // capability and 25989 asks for the signature.
  const auto control = [](uint16_t sub, uint16_t arg) { return Cat({U32(8), U16(sub), U16(arg)}); };
  ASSERT_EQ(Esc(ESC_APP_CONTROL, control(1, 0)), 1u);
  EXPECT_EQ(pdev_->appEscapes.on, 1u);
  ASSERT_EQ(Esc(ESC_APP_CONTROL, control(2, 0)), 1u);
  EXPECT_EQ(pdev_->appEscapes.on, 0u);

  // Capability 4353: size, escape, A, B, C packed into 18 bytes.
  ASSERT_EQ(Esc(ESC_APP_CONTROL, control(3, 4353), 18), 1u);
  // The fields are packed without padding: size at 0 (4 bytes), escape at 4 (2), then A at 6, B at
  // 10 and C at 14 (4 each), which ends at 18. A naturally aligned struct would put A at 8.
  EXPECT_EQ(Load16(out_.data() + 4), 4209);
  EXPECT_EQ(Load32(out_.data() + 6), 143u);
  EXPECT_EQ(Load32(out_.data() + 10), 65280u);
  EXPECT_EQ(Load32(out_.data() + 14), 65280u);
  EXPECT_EQ(Load32(out_.data()), 0xEEEEEEEEu) << "the size field is left as the caller filled it";
  // A larger output that names 18 in its size field is taken too.
  {
    Bytes in = control(3, 4356);
    // Esc would refill the buffer with 0xEE and wipe the size field, so this call is made by hand.
    // Naming 18 is what gets the 24-byte output accepted; the table below sends 24 bytes of filler
    // and is refused.
    out_.assign(24, 0);
    std::memcpy(out_.data(), U32(18).data(), 4);
    ASSERT_EQ(GFX_Escape(pdev_, ESC_APP_CONTROL, 8, in.data(), 24, out_.data()), 1u);
    EXPECT_EQ(Load16(out_.data() + 4), 4212);
    EXPECT_EQ(Load32(out_.data() + 6), 799u);
  }

  // Three kinds of refusal are kept apart: a wrong size gives ESC_APP_BAD_SIZE, an unknown
  // capability or sub-code gives its own code, and a missing buffer gives the general failure.
  struct Case {
    const char* what;
    Bytes in;
    size_t out;
    ULONG result;
  } cases[] = {
      {"size field not 8", Cat({U32(9), U16(1), U16(0)}), 0, ESC_APP_BAD_SIZE},
      {"input shorter than its size field", Cat({U32(8), U16(1)}), 0, ESC_APP_BAD_SIZE},
      {"capability answer without room for 18 bytes", control(3, 4353), 17, ESC_APP_BAD_SIZE},
      {"a larger output that does not name 18", control(3, 4353), 24, ESC_APP_BAD_SIZE},
      {"capability nobody has", control(3, 4444), 18, ESC_APP_NOT_SUPPORTED},
      {"unknown sub-code", control(77, 0), 0, ESC_APP_UNKNOWN_SUBCODE},
      {"no input", {}, 0, kFailed},
      {"signature without an output", control(25989, 0), 0, kFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(Esc(ESC_APP_CONTROL, c.in, c.out), c.result) << c.what;

  ASSERT_EQ(Esc(ESC_APP_CONTROL, control(25989, 0), 4), 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out_.data()), 4), "EPZQ") << "'QZPE' stored low byte first";
}

TEST_F(EscapeWorkerTest, CapabilityRowsFollowTheJobClassAndModel) {
  ESCAPE_CAPABILITY row;
  // Capability 4354 has two rows, and the job class decides which one is returned. The fixture's
  // reset leaves class 2.1 in force, so the first row, with A = 16, is expected here.
  ASSERT_EQ(GFX_FindEscapeCapability(pdev_, 4354, &row), 0);
  EXPECT_EQ(row.a, 16u) << "class 2.1 takes the first 4354 row";
  ASSERT_EQ(GFX_FindEscapeCapability(pdev_, 4355, &row), 0);
  EXPECT_EQ(row.escape, 4211);

  pdev_->refuse4211 = 1;
  EXPECT_EQ(GFX_FindEscapeCapability(pdev_, 4355, &row), -1) << "the trailer refuses 4211";
  // The refusal is lifted again before the model flag is cleared, so that each of the two
  // conditions is shown to block 4211 alone.
  pdev_->refuse4211 = 0;
  pdev_->appEscapes.modelFlag = 0;
  EXPECT_EQ(GFX_FindEscapeCapability(pdev_, 4355, &row), -1) << "4211 needs the model flag";

  GFX_ResetAppEscapeState(&pdev_->appEscapes, APP_ESCAPE_CLASS_20, 0, 1);
  ASSERT_EQ(GFX_FindEscapeCapability(pdev_, 4354, &row), 0);
  EXPECT_EQ(row.a, 0u) << "class 2.0 takes the second 4354 row";
  EXPECT_EQ(GFX_FindEscapeCapability(pdev_, 4355, &row), -1) << "4211 needs class 2.1";
  ASSERT_EQ(GFX_FindEscapeCapability(pdev_, 4356, &row), 0);
  // 799 is 0x31F; without bits 0x4 and 0x8 it becomes 0x313, or 787. The same capability answered
  // the full 799 in the control test, so the row is adjusted during the lookup.
  EXPECT_EQ(row.a, 799u & ~0xCu) << "feature 4103 off clears bits 0x4 and 0x8";

  GFX_ResetAppEscapeState(&pdev_->appEscapes, 0x3000000, 1, 1);
  EXPECT_EQ(GFX_FindEscapeCapability(pdev_, 4353, &row), -1) << "a class outside 2.0..2.1 has none";
}

TEST_F(EscapeWorkerTest, ColourOverrideFollowsDocumentAndOverrideState) {
  EXPECT_EQ(Esc(ESC_APP_COLOUR, U16(4609)), 0u) << "application escapes off";
  SwitchAppEscapesOn();
  // A reference, not a copy, so each check below sees the state that the latest escape left.
  const APP_ESCAPE_STATE& s = pdev_->appEscapes;
  // Order matters: a value code is refused until 4609 has switched the override on. Doing so
  // starts the value at 0.
  EXPECT_EQ(Esc(ESC_APP_COLOUR, U16(4611)), ESC_APP_NOT_NOW) << "a value needs the override on";
  ASSERT_EQ(Esc(ESC_APP_COLOUR, U16(4609)), 1u);
  EXPECT_EQ(s.colourOverride, 1u);
  EXPECT_EQ(s.colourValue, 0);
  // The first element spells out its pair type so that the list's element type can be deduced; the
  // others are converted to it. Code 4613 comes last and returns the value to 0.
  for (auto [code, value] : {std::pair<uint16_t, WORD>{4611, 1}, {4612, 2}, {4613, 0}}) {
    ASSERT_EQ(Esc(ESC_APP_COLOUR, U16(code)), 1u) << code;
    EXPECT_EQ(s.colourValue, value) << code;
  }
  // An open document blocks switching the override off but not changing its value: 4610 is refused
  // and leaves colourOverride at 1, while 4612 is still taken.
  pdev_->state |= PDEV_DOC_OPEN;
  EXPECT_EQ(Esc(ESC_APP_COLOUR, U16(4610)), ESC_APP_NOT_NOW) << "not while the document is open";
  EXPECT_EQ(s.colourOverride, 1u);
  EXPECT_EQ(Esc(ESC_APP_COLOUR, U16(4612)), 1u) << "values may still change";
  pdev_->state &= ~PDEV_DOC_OPEN;
  EXPECT_EQ(Esc(ESC_APP_COLOUR, U16(4610)), 1u);
  EXPECT_EQ(s.colourOverride, 0u);
  EXPECT_EQ(Esc(ESC_APP_COLOUR, U16(4700)), ESC_APP_NOT_SUPPORTED);
  EXPECT_EQ(Esc(ESC_APP_COLOUR, {1}), kFailed) << "one byte holds no code";
}

TEST_F(EscapeWorkerTest, DocumentSettingsSetDuplexAndNupOverrides) {
  const auto cmd = [](uint16_t command, uint16_t value) { return Cat({U32(8), U16(command), U16(value)}); };
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4866, 4881)), 0u) << "application escapes off";
  SwitchAppEscapesOn();
  const APP_ESCAPE_STATE& s = pdev_->appEscapes;

  // dmFields is still 0, so the duplex command is refused and no override is stored. Setting
  // DM_DUPLEX below is the only change before the same command is accepted.
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4866, 4882)), ESC_APP_NOT_NOW) << "no DM_DUPLEX in dmFields";
  EXPECT_EQ(s.duplex, APP_ESCAPE_NO_OVERRIDE);
  const DWORD fields = DM_DUPLEX;
  std::memcpy(pdev_->devmode + offsetof(DEVMODEW, dmFields), &fields, 4);
  // The stored duplex is the value code less 4880: 4883 gives 3 and 4881 gives 1. Code 4884
  // removes the override instead of storing 4, and 4885 is out of range.
  ASSERT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4866, 4883)), 1u);
  EXPECT_EQ(s.duplex, 3);
  ASSERT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4866, 4881)), 1u);
  EXPECT_EQ(s.duplex, 1);
  ASSERT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4866, 4884)), 1u);
  EXPECT_EQ(s.duplex, APP_ESCAPE_NO_OVERRIDE);
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4866, 4885)), ESC_APP_BAD_VALUE);

  // The override was removed above, so the query has to answer from dmDuplex. The same offset
  // applies in reverse: 2 comes back as 4882.
  const SHORT duplex = 2;
  std::memcpy(pdev_->devmode + offsetof(DEVMODEW, dmDuplex), &duplex, 2);
  ASSERT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4865, 0), 2), 1u);
  EXPECT_EQ(Load16(out_.data()), 4882);
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4865, 0), 1), kFailed) << "no room for the answer";

  // One N-up command sets several overrides together. The count 8 is stored with code 3 and the
  // count 2 with code 1, the powers of two they stand for. A count of 0 takes the overrides back,
  // and 3 is refused.
  ASSERT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4868, 8)), 1u);
  EXPECT_EQ(s.nupCount, 8);
  EXPECT_EQ(s.nupCode, 3);
  EXPECT_EQ(s.override3, 1);
  EXPECT_EQ(s.override4, APP_ESCAPE_NO_OVERRIDE);
  EXPECT_EQ(s.override5, 0);
  ASSERT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4868, 2)), 1u);
  EXPECT_EQ(s.nupCode, 1);
  ASSERT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4868, 0)), 1u);
  EXPECT_EQ(s.nupCount, APP_ESCAPE_NO_OVERRIDE);
  EXPECT_EQ(s.override3, APP_ESCAPE_NO_OVERRIDE);
  EXPECT_EQ(s.override5, APP_ESCAPE_NO_OVERRIDE);
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4868, 3)), ESC_APP_BAD_VALUE);
  // Feature 295 reads 0 here, which is no N-up count.
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4867, 0), 2), kFailed);
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, cmd(4999, 0)), ESC_APP_NOT_SUPPORTED);
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, Cat({U32(6), U16(4866)})), ESC_APP_BAD_SIZE);
  EXPECT_EQ(Esc(ESC_APP_DOCUMENT, Cat({U32(8), U16(4866)})), ESC_APP_BAD_SIZE) << "six bytes sent of eight";
}

TEST_F(EscapeWorkerTest, KeptBlobChecksItsLengthAgainstTheInput) {
  // The length counts its own four bytes: 4 for the field and 4 of data make 8. The whole record,
  // length included, is what the slot keeps.
  const Bytes record = Cat({U32(8), {1, 2, 3, 4}});
  ASSERT_EQ(Esc(ESC_APP_KEEP_BLOB, record), 1u);
  ASSERT_EQ(pdev_->blob5031.size, 8u);
  EXPECT_EQ(Bytes(pdev_->blob5031.data, pdev_->blob5031.data + 8), record);
  const BYTE* slot = pdev_->blob5031.data;
  const Bytes again = Cat({U32(8), {9, 9, 9, 9}});
  ASSERT_EQ(Esc(ESC_APP_KEEP_BLOB, again), 1u);
  EXPECT_EQ(pdev_->blob5031.data, slot) << "the same length reuses the slot";
  EXPECT_EQ(pdev_->blob5031.data[4], 9);

  EXPECT_EQ(Esc(ESC_APP_KEEP_BLOB, Cat({U32(9), {1, 2, 3, 4}})), ESC_APP_BAD_SIZE) << "longer than sent";
  // All 0x10000 bytes are really sent, so the length agrees with the input and only the upper
  // limit can refuse it.
  EXPECT_EQ(Esc(ESC_APP_KEEP_BLOB, Cat({U32(0x10000), Bytes(0x10000 - 4, 0)})), ESC_APP_BAD_SIZE)
      << "above 0xFFFC";
  EXPECT_EQ(pdev_->blob5031.size, 8u) << "a refused record leaves the slot";
  // The length 3 is less than the five bytes sent, so the check against the input passes. Being
  // below four it still fails, and unlike the refusals above it also releases the slot.
  EXPECT_EQ(Esc(ESC_APP_KEEP_BLOB, Cat({U32(3), {1}})), kFailed);
  EXPECT_EQ(pdev_->blob5031.data, nullptr) << "a length below four empties the slot";
  EXPECT_EQ(Esc(ESC_APP_KEEP_BLOB, {1, 2}), kFailed);
}

TEST_F(EscapeWorkerTest, BlobsAreReplacedAndReadBackBySelector) {
  ASSERT_EQ(Esc(0x5031, {1, 2, 3}), 1u);
  // Selector 0 asks for the size and needs a 4-byte output; selector 1 copies the data and needs
  // an output of exactly the blob's size. A caller therefore asks twice, here for 3 and then with
  // 3 bytes.
  ASSERT_EQ(Esc(0x502e, U16(0), 4), 1u);
  EXPECT_EQ(Load32(out_.data()), 3u);
  ASSERT_EQ(Esc(0x502e, U16(1), 3), 1u);
  EXPECT_EQ(out_, (Bytes{1, 2, 3}));
  EXPECT_EQ(Esc(0x502e, U16(1), 4), kFailed) << "an output of another size than the blob";
  EXPECT_EQ(Esc(0x502e, U16(0), 3), kFailed);
  EXPECT_EQ(Esc(0x502e, U16(2), 4), kFailed);
  EXPECT_EQ(Esc(0x502e, {0}, 4), kFailed) << "one byte holds no selector";

  struct Case {
    ULONG code;
    // A pointer to member lets one loop check five blobs that share the same rules: each call
    // replaces the old content, even when the length changes.
    PDEV_BLOB PDEV::*blob;
  } blobs[] = {{0x502d, &PDEV::blob502d}, {0x502f, &PDEV::blob502f}, {0x5031, &PDEV::blob5031},
               {0x5032, &PDEV::blob5032}, {0x5041, &PDEV::blob5041}};
  for (const Case& c : blobs) {
    ASSERT_EQ(Esc(c.code, {5, 6}), 1u) << std::hex << c.code;
    EXPECT_EQ((pdev_->*c.blob).size, 2u);
    ASSERT_EQ(Esc(c.code, {7, 8, 9, 10}), 1u);
    ASSERT_EQ((pdev_->*c.blob).size, 4u);
    EXPECT_EQ((pdev_->*c.blob).data[3], 10);
    // A call without input fails but still drops the stored blob, so a failure result here does
    // not mean that nothing changed.
    EXPECT_EQ(Esc(c.code, {}), kFailed) << "no input";
    EXPECT_EQ((pdev_->*c.blob).data, nullptr) << "the old copy is gone";
  }
  // The loop left this blob empty, so it is stored again before 0x5042 reads it back.
  ASSERT_EQ(Esc(0x5041, {4, 4}), 1u);
  ASSERT_EQ(Esc(0x5042, U16(1), 2), 1u);
  EXPECT_EQ(out_, (Bytes{4, 4}));
}

TEST_F(EscapeWorkerTest, BatchBracketKeepsSettingsEscapesFromChangingAnything) {
  // Opening the bracket returns 1 in this state too, so the result does not tell whether it was
  // taken; GFX_InEscapeBatch does.
  pdev_->jobState.state = JPS_JOB_OPEN;
  ASSERT_EQ(Esc(0x5021, U16(0)), 1u);
  EXPECT_FALSE(GFX_InEscapeBatch(pdev_)) << "a job open without output takes no bracket";
  pdev_->jobState.state = 0;
  ASSERT_EQ(Esc(0x5021, U16(0)), 1u);
  ASSERT_TRUE(GFX_InEscapeBatch(pdev_));

  const Bytes devmode(ESC_DEVMODE_SIZE, 0x5A);
  // Inside the bracket the settings escapes report success without storing anything, so each of
  // these calls needs a check of the PDEV field besides its result.
  EXPECT_EQ(Esc(0x5005, devmode), 1u);
  EXPECT_EQ(pdev_->devmode[0], 0) << "inside the bracket nothing changes";
  EXPECT_EQ(Esc(0x5031, {1}), 1u);
  EXPECT_EQ(pdev_->blob5031.data, nullptr);
  EXPECT_EQ(Esc(0x5023, {'x', 0}), 1u);
  EXPECT_EQ(pdev_->layout.documentName[0], 0);
  EXPECT_EQ(Esc(0x5029, Cat({U32(1), U32(1), U16(2), U16(0)})), 1u);
  EXPECT_EQ(pdev_->appEscapes.colourValue, 2) << "0x5029 is not bracketed";

  ASSERT_EQ(Esc(0x5021, U16(1)), 1u);
  EXPECT_FALSE(GFX_InEscapeBatch(pdev_));
  // Bit 0 of escapeState[1] is still set after the bracket has ended, so this bit alone does not
  // mean that a bracket is open.
  EXPECT_EQ(pdev_->layout.escapeState[1] & 0x1u, 0x1u);
  EXPECT_EQ(Esc(0x5005, devmode), 1u);
  EXPECT_EQ(pdev_->devmode[0], 0x5A);
  EXPECT_EQ(Esc(0x5021, U16(2)), kFailed);
  EXPECT_EQ(Esc(0x5021, {0}), kFailed);
}

TEST_F(EscapeWorkerTest, FixedSizeBlocksAreTakenOnlyAtTheirSize) {
  struct Case {
    ULONG code;
    size_t size;
    // Points into the PDEV, so the loop can see both that a refused block left the target alone
    // and that an accepted one arrived.
    BYTE* target;
  } cases[] = {
      {0x5005, ESC_DEVMODE_SIZE, pdev_->devmode},
      {0x500b, ESC_SECOND_SIZE, pdev_->second},
      {0x502c, ESC_502C_SIZE, pdev_->escape502c},
  };
  for (const Case& c : cases) {
    // The sizes one below and one above show that the size must match exactly, not merely be large
    // enough. The refused blocks carry 0x33, so a stray copy would show in the zeroed target.
    for (size_t wrong : {c.size - 1, c.size + 1, size_t(0)}) {
      EXPECT_EQ(Esc(c.code, Bytes(wrong, 0x33)), kFailed) << std::hex << c.code << " " << std::dec << wrong;
      EXPECT_EQ(c.target[0], 0) << "unchanged";
    }
    ASSERT_EQ(Esc(c.code, Bytes(c.size, 0x44)), 1u) << std::hex << c.code;
    // Checking the last byte shows that the block was copied to its end.
    EXPECT_EQ(c.target[c.size - 1], 0x44);
  }
  // Reads back the 0x44 bytes the loop stored with 0x5005, as 0x500c does below for 0x500b, so
  // these checks depend on the loop having run.
  ASSERT_EQ(Esc(0x5002, {}, ESC_DEVMODE_SIZE), 1u);
  EXPECT_EQ(out_[ESC_DEVMODE_SIZE - 1], 0x44);
  EXPECT_EQ(Esc(0x5002, {}, ESC_DEVMODE_SIZE - 1), kFailed);
  ASSERT_EQ(Esc(0x500c, {}, ESC_SECOND_SIZE), 1u);
  EXPECT_EQ(out_[0], 0x44);
  EXPECT_EQ(Esc(0x500c, {}, ESC_SECOND_SIZE + 1), kFailed);

  // Small records.
  EXPECT_EQ(Esc(0x502b, U32(7)), 1u);
  EXPECT_EQ(pdev_->layout.formFileOutside, 7u);
  EXPECT_EQ(Esc(0x502b, U16(7)), kFailed);
  EXPECT_EQ(Esc(0x5030, Cat({U32(1), U32(3)})), 1u);
  EXPECT_EQ(pdev_->layout.separateJobRequest[1], 3u);
  EXPECT_EQ(Esc(0x5030, U32(1)), kFailed);
  EXPECT_EQ(Esc(0x5029, Bytes(11, 0)), kFailed);
  EXPECT_EQ(Esc(0x5028, {}, 10), kFailed);
  // The escape state is 12 bytes: two DWORDs, a WORD and two closing bytes. Reading it back with
  // 0x5028 must give the same fields at offsets 0, 4 and 8.
  ASSERT_EQ(Esc(0x5029, Cat({U32(1), U32(1), U16(2), U16(0)})), 1u);
  ASSERT_EQ(Esc(0x5028, {}, 12), 1u);
  EXPECT_EQ(Load32(out_.data()), 1u);
  EXPECT_EQ(Load32(out_.data() + 4), 1u);
  EXPECT_EQ(Load16(out_.data() + 8), 2);
}

TEST_F(EscapeWorkerTest, JobStateAnswersNeedRoomForThem) {
  pdev_->directFax = 1;
  pdev_->jobState.sidesEnded = 5;
  pdev_->jobState.printedSides = 6;
  pdev_->spoolerJobId = 77;
  struct Case {
    ULONG code;
    uint32_t answer;
  } cases[] = {{0x5009, 1}, {0x500a, 5}, {0x500d, 6}, {0x5043, 77}};
  for (const Case& c : cases) {
    ASSERT_EQ(Esc(c.code, {}, 4), 1u) << std::hex << c.code;
    EXPECT_EQ(Load32(out_.data()), c.answer);
    // 0x5009 refuses a short output with 0, while the other three codes return the failure code.
    // All four leave the output unwritten.
    const ULONG refused = c.code == 0x5009 ? 0u : kFailed;
    EXPECT_EQ(Esc(c.code, {}, 3), refused) << std::hex << c.code;
    EXPECT_EQ(out_[0], 0xEE);
  }

  // 0x502a: whether the job is open, read both ways.
  struct Open {
    // With documentContinues at 0 an open job answers 1, and a closed one fails. With it at 1 both
    // calls succeed and the answer is turned round: 0 for an open job, 1 for a closed one.
    DWORD continues, state;
    ULONG result;
    uint32_t answer;
  } opens[] = {{0, JPS_JOB_OPEN, 1, 1}, {0, 0, kFailed, 0}, {1, JPS_JOB_OPEN, 1, 0}, {1, 0, 1, 1}};
  for (const Open& o : opens) {
    pdev_->documentContinues = o.continues;
    pdev_->jobState.state = o.state;
    EXPECT_EQ(Esc(0x502a, {}, 4), o.result) << o.continues << o.state;
    // The output is checked on the failing row too: it must hold 0, not the 0xEE filler, so the
    // answer is written even when the call fails.
    EXPECT_EQ(Load32(out_.data()), o.answer);
  }
  EXPECT_EQ(Esc(0x502a, {}, 8), kFailed);
  pdev_->documentContinues = 0;
  ASSERT_EQ(Esc(0x5020, U32(1)), 1u);
  EXPECT_EQ(pdev_->documentContinues, 1u);

  // 0x5040 and 0x5044: the flag before the call comes out, an input sets it.
  for (auto flag : {&JOB_PAGE_STATE::coverPage, &JOB_PAGE_STATE::pageEvent}) {
    const ULONG code = flag == &JOB_PAGE_STATE::coverPage ? 0x5040 : 0x5044;
    ASSERT_EQ(Esc(code, U32(1), 4), 1u);
    EXPECT_EQ(Load32(out_.data()), 0u);
    EXPECT_EQ(pdev_->jobState.*flag, 1u);
    // The answer is the flag from before the call, so 1 comes out although this same call clears
    // it.
    ASSERT_EQ(Esc(code, U32(7), 4), 1u);
    EXPECT_EQ(Load32(out_.data()), 1u);
    EXPECT_EQ(pdev_->jobState.*flag, 0u) << "only 1 sets it";
    ASSERT_EQ(Esc(code, {}), 1u);
    EXPECT_EQ(Esc(code, {1, 0}), kFailed) << "a short input";
  }
}

TEST_F(EscapeWorkerTest, MarginsAndDocumentName) {
  // When the paper code sent equals marginPaperCode, the PDEV's own margins win: paper 9 sends 1
  // to 4 but 11 to 14 are used. For paper 5 the margins sent are taken.
  pdev_->marginPaperCode = 9;
  const WORD trailer[4] = {11, 12, 13, 14};
  std::memcpy(pdev_->margins, trailer, sizeof trailer);
  ASSERT_EQ(Esc(0x5010, Cat({U16(9), U16(1), U16(2), U16(3), U16(4)})), 1u);
  EXPECT_EQ(pdev_->sheet.escapeMargins[0], 11) << "the trailer's margins for its paper";
  EXPECT_EQ(pdev_->sheet.escapePaperCode, 9);
  ASSERT_EQ(Esc(0x5010, Cat({U16(5), U16(1), U16(2), U16(3), U16(4)})), 1u);
  EXPECT_EQ(pdev_->sheet.escapeMargins[3], 4);
  EXPECT_EQ(pdev_->sheet.escapePaperCode, 5);
  EXPECT_EQ(Esc(0x5010, Bytes(8, 0)), kFailed);

  Bytes name;
  // Builds 300 two-byte characters, low byte first. With the odd byte added below, the input is
  // 601 bytes long.
  for (int i = 0; i < 300; ++i) {
    name.push_back('a' + i % 26);
    name.push_back(0);
  }
  name.push_back('z');  // an odd byte at the end is no character
  ASSERT_EQ(Esc(0x5023, name), 1u);
  // The name field holds 260 characters with its end: the rest is cut.
  EXPECT_EQ(pdev_->layout.documentName[258], u'a' + 258 % 26);
  // Of the 260 places, index 258 holds the last kept character ('y', since 258 % 26 is 24) and
  // index 259 the terminator.
  EXPECT_EQ(pdev_->layout.documentName[JOB_LAYOUT_NAME_CHARS - 1], 0) << "the name always ends";
  ASSERT_EQ(Esc(0x5023, {'A', 0, 'B'}), 1u);
  EXPECT_EQ(std::u16string(pdev_->layout.documentName), u"A");
  EXPECT_EQ(Esc(0x5023, {}), kFailed);
  EXPECT_EQ(Esc(0x5023, {'A'}), kFailed);
}

// A header set as the user-interface library sends it.
Bytes HeaderSet(uint32_t count, uint32_t slot, uint32_t length = 3) {
  // The head is 16 bytes: count, slot size, offset of the first slot and offset of the table
  // behind the slots. For two slots of 16 the table starts at 48 and, with 4 bytes for each slot,
  // the set ends at 56.
  Bytes b = Cat({U32(count), U32(slot), U32(16), U32(16 + slot * count)});
  for (uint32_t i = 0; i < count; ++i) {
    Bytes s(slot, 0);
    // Each slot starts with its 4-byte length, so a slot of 16 has room for 12 bytes of content.
    // That is why a length of 13 is refused below.
    std::memcpy(s.data(), U32(length).data(), 4);
    b.insert(b.end(), s.begin(), s.end());
  }
  for (uint32_t i = 0; i < count; ++i) {
    const Bytes v = U32(i);
    b.insert(b.end(), v.begin(), v.end());
  }
  return b;
}

TEST_F(EscapeWorkerTest, HeaderSetIsCopiedOnlyWhenItsCountsFitTheInput) {
  const Bytes set = HeaderSet(2, 16);
  ASSERT_EQ(Esc(0x5025, set), 1u);
  ASSERT_NE(pdev_->headerSet, nullptr);
  ASSERT_EQ(pdev_->headerSetBytes, set.size());
  EXPECT_EQ(Bytes(reinterpret_cast<BYTE*>(pdev_->headerSet), reinterpret_cast<BYTE*>(pdev_->headerSet) + set.size()),
            set);
  // Extra bytes after the set are not part of it.
  Bytes longer = set;
  longer.push_back(1);
  ASSERT_EQ(Esc(0x5025, longer), 1u);
  EXPECT_EQ(pdev_->headerSetBytes, set.size());

  // The overflow row is built to look right in 32-bit arithmetic: 0x10000 slots of 0xFFFC bytes
  // plus a 0x40000-byte table make exactly 2^32, which wraps to 0. With the head that leaves 16,
  // just the number of bytes sent.
  struct Case {
    const char* what;
    Bytes in;
  } cases[] = {
      {"shorter than its head", Bytes(15, 0)},
      {"one byte short of its table", Bytes(set.begin(), set.end() - 1)},
      {"count and slot size that overflow 32 bits", Cat({U32(0x10000), U32(0xFFFC), U32(16), U32(0)})},
      {"slot length above its slot", HeaderSet(1, 16, 13)},
      {"first slot not at 16", [&] {
         Bytes b = set;
         b[8] = 20;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Esc(0x5025, c.in), kFailed) << c.what;
    // The old set survives because a new one is checked before the stored copy is replaced.
    EXPECT_EQ(pdev_->headerSetBytes, set.size()) << "the previous copy stays: " << c.what;
  }
}

TEST_F(EscapeWorkerTest, AnnotationTextsAreKeptAndReadBackByTheLayoutsItems) {
  EXPECT_EQ(Esc(0x5006, {}, 768), kFailed) << "nothing stored yet";
  JOB_ANNOTATION_TEXTS in{};
  // The time fills its whole field, with no end of its own.
  std::u16string user = u"alice", host = u"pc7", date = u"2026-01-02", time = u"10:11:1";
  std::memcpy(in.userName, user.data(), user.size() * 2);
  std::memcpy(in.hostText, host.data(), host.size() * 2);
  std::memcpy(in.date, date.data(), date.size() * 2);
  std::memcpy(in.time, time.data(), time.size() * 2);
  for (auto& c : in.documentName) c = u'd';  // not terminated by the sender
  Bytes bytes(reinterpret_cast<BYTE*>(&in), reinterpret_cast<BYTE*>(&in) + sizeof in);
  EXPECT_EQ(Esc(0x5007, Bytes(bytes.begin(), bytes.end() - 1)), kFailed);
  ASSERT_EQ(Esc(0x5007, bytes), 1u);

  pdev_->layout.optionalFlag = 1;
  // Each entry gives the position of one text, and -1 means that it is not printed. Entry 1
  // belongs to the host text, so its position reads 0xFFFF and the text stays empty although the
  // sender supplied it.
  const SHORT items[6] = {1, -1, 2, 3, 4, 5};
  std::memcpy(pdev_->layout.optionalValues, items, sizeof items);
  pdev_->jobState.printedSides = 42;
  ASSERT_EQ(Esc(0x5006, {}, 768), 1u);
  JOB_ANNOTATION_TEXTS out;
  std::memcpy(&out, out_.data(), sizeof out);
  EXPECT_EQ(out.present, 1u);
  EXPECT_EQ(out.positions[1], 0xFFFF);
  EXPECT_EQ(std::u16string(out.userName), user);
  EXPECT_EQ(out.hostText[0], 0) << "item 1 is not printed";
  EXPECT_EQ(std::u16string(out.date), date);
  EXPECT_EQ(std::u16string(out.time), u"10:11:") << "six characters of the time are kept";
  EXPECT_EQ(out.documentName[260], 0) << "the kept name is terminated";
  // The number is not part of what was sent; it comes from printedSides at the time of the read.
  EXPECT_EQ(out.annotationNumber, 42);
  EXPECT_EQ(Esc(0x5006, {}, 767), kFailed);

  // A second record with an empty user name keeps the first one's.
  JOB_ANNOTATION_TEXTS second{};
  second.date[0] = u'X';
  ASSERT_EQ(Esc(0x5007, Bytes(reinterpret_cast<BYTE*>(&second), reinterpret_cast<BYTE*>(&second) + 768)), 1u);
  ASSERT_EQ(Esc(0x5006, {}, 768), 1u);
  std::memcpy(&out, out_.data(), sizeof out);
  EXPECT_EQ(std::u16string(out.userName), user);
  EXPECT_EQ(out.date[0], u'X');
}

TEST_F(EscapeWorkerTest, StampEscapesWithoutAnOpenSide) {
  EXPECT_EQ(Esc(0x5001, {}, 43), kFailed);
  EXPECT_EQ(Esc(0x5001, {1, 0}, 44), kFailed) << "the page-end flag is 4 bytes";
  ASSERT_EQ(Esc(0x5001, U32(0), 44), 1u);
  // With no side open the call still succeeds and clears all 44 bytes, so a caller cannot tell
  // this case from the result.
  EXPECT_EQ(out_, Bytes(44, 0)) << "no side open: all flags and rectangles 0";

  // The stamp kind is set first, so that the missing side is the only reason left for the refusal.
  pdev_->layout.stampKind1 = 1;
  EXPECT_EQ(Esc(0x5003, U32(1)), kFailed) << "no section without an open side";
  EXPECT_EQ(pdev_->jobState.stampSectionOpen, 0);
  ASSERT_EQ(Esc(0x5003, {}, 4), 1u);
  EXPECT_EQ(Load32(out_.data()), 0u);

  OpenSide();
  ASSERT_EQ(Esc(0x5003, U32(1), 4), 1u);
  EXPECT_EQ(pdev_->jobState.stampSectionOpen, 1);
  EXPECT_TRUE(GFX_InEscapeSection(pdev_));
  // Opening the second section closes the stamp section, so the two are not open together. The
  // answer is the second section's state before the call.
  ASSERT_EQ(Esc(0x5008, U32(1), 4), 1u);
  EXPECT_EQ(Load32(out_.data()), 0u) << "the second section was closed before";
  EXPECT_EQ(pdev_->jobState.stampSectionOpen, 0);
  EXPECT_EQ(pdev_->jobState.secondSection, 1);
  ASSERT_EQ(Esc(0x5008, U32(0)), 1u);
  EXPECT_EQ(pdev_->jobState.secondSection, 0);
  EXPECT_FALSE(GFX_InEscapeSection(pdev_));

  // The side is still open here, so only the missing stamp kind can cause the refusal.
  pdev_->layout.stampKind1 = 0;
  EXPECT_EQ(Esc(0x5003, U32(1)), kFailed) << "a section for no stamp kind stays closed";
  EXPECT_EQ(pdev_->jobState.stampSectionOpen, 0);

  pdev_->layout.nUp = 0;
  EXPECT_EQ(Esc(0x5001, {}, 44), kFailed) << "an open side with no N-up count";
  EXPECT_EQ(Esc(0x5004, U32(1)), 1u) << "other sizes than 8 do nothing";
}

TEST_F(EscapeWorkerTest, StampPageInfoFlagsFollowThePageCount) {
  OpenSide();
  // The flags are added after OpenSide, which would otherwise overwrite them.
  pdev_->jobState.state |= JPS_LOGICAL_PAGE_OPEN | JPS_PAGE_DRAWN;
  pdev_->layout.nUp = 2;
  pdev_->layout.stampKind1 = 1;
  pdev_->layout.stampKind2 = 1;
  pdev_->layout.optionalFlag = 1;
  pdev_->jobState.sidesEnded = 1;
  struct Case {
    WORD pages;
    DWORD pageEnd;
    DWORD first, second, overlay;
  } cases[] = {
      // At a page end (0): p = pages + 1; the sheet is complete at p = 2.
      {1, 0, 1, 1, 1},
      {0, 0, 0, 1, 0},
      // At the document end (1): p = pages; the first section is drawn when
      // the sheet is not complete.
      {1, 1, 1, 0, 1},
      {2, 1, 0, 0, 0},
  };
  // With two pages to a sheet, 1 page at a page end gives p = 2, a complete sheet, and all three
  // flags are set. With 0 pages p is 1 and only drawSecond is set. At the document end, 1 page
  // leaves the sheet incomplete, so drawFirst and overlay are set, and 2 pages set none.
  for (const Case& c : cases) {
    pdev_->jobState.documentPages = c.pages;
    ASSERT_EQ(Esc(0x5001, U32(c.pageEnd), 44), 1u);
    STAMP_PAGE_INFO info;
    std::memcpy(&info, out_.data(), sizeof info);
    EXPECT_EQ(info.drawFirst, c.first) << c.pages << "/" << c.pageEnd;
    EXPECT_EQ(info.drawSecond, c.second) << c.pages << "/" << c.pageEnd;
    EXPECT_EQ(info.overlay, c.overlay) << c.pages << "/" << c.pageEnd;
  }
}

TEST_F(EscapeWorkerTest, LocaleAnswerIsOneOrTwo) {
  // The locale is read and set without a PDEV, so it outlives this test's fixture. It is saved
  // here and put back at the end for the tests that follow.
  const int before = UTIL_IsLetterPaperLocale(TRUE);
  EXPECT_EQ(Esc(0x5100, U16(3)), kFailed);
  EXPECT_EQ(Esc(0x5100, {1}), kFailed);
  ASSERT_EQ(Esc(0x5100, U16(1)), 1u);
  EXPECT_EQ(UTIL_IsLetterPaperLocale(TRUE), 1);
  ASSERT_EQ(Esc(0x5100, U16(2)), 1u);
  EXPECT_EQ(UTIL_IsLetterPaperLocale(TRUE), 2);
  UTIL_SetLetterPaperLocale(before);
}

TEST_F(EscapeWorkerTest, AMalformedFaxListIsRefusedForADirectFaxDevice) {
  EXPECT_EQ(Esc(0x5024, {}), 0u) << "no input";
  // The same four bytes are accepted here and refused below, so the list is examined only once
  // directFax is set.
  EXPECT_EQ(Esc(0x5024, {1, 2, 3, 4}), 1u) << "not a direct-fax device: nothing to do";
  pdev_->directFax = 1;
  SetLastError(0);
  EXPECT_EQ(Esc(0x5024, {1, 2, 3, 4}), kFailed) << "four bytes are no send list";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(pdev_->faxSendList, nullptr);
}

}  // namespace
