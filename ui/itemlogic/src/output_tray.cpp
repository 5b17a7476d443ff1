// The output tray that the finishing settings lead to: a finisher kind
// sends stapled, punched or folded jobs to the bin that can take them.
#include <initializer_list>
#include <utility>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/value_access.h"
#include "ui/itemlogic/loaded_settings.h"
#include "win/heap.h"

namespace {

// Works out the output tray from the finisher, staple, punch, layout and colour settings and
// writes it to setting 266. UI_CollectOutputTrayInputs gathers the settings into one struct,
// UI_DeriveOutputTray picks the tray from that struct alone, and UI_UpdateOutputTray joins the two
// and stores the result. UI_DeriveAndCheckOutputTray adds a check of the rules attached to the new
// tray.
bool Read(const EVAL_CTX* ctx, uint16_t id, int64_t* out) {
  const int64_t value = DM_GetIntValue(ctx->devmode, ctx->second, id, 0);
  if (value == DM_INT_VALUE_UNREADABLE) return false;
  *out = value;
  return true;
}

bool Flag(const EVAL_CTX* ctx, DWORD n) {
  return ctx->model != nullptr && DDD_HasDeviceFlag(ctx->model->mainReader, DDD_DEVICE_FLAG(n)) != FALSE;
}

bool In(int64_t v, std::initializer_list<int64_t> set) {
  for (int64_t s : set) {
    if (v == s) return true;
  }
  return false;
}

// Finisher kinds 1 and 2 (output selection 0): stapling goes to bin 12.
int64_t StapleBin(const UI_OUTPUT_TRAY_INPUTS& in, int64_t otherwise) {
  // Staple 11 does not force bin 12 here; it is treated like 0. Then f331 = 1 with f4098 = 0 still
  // gives 12, while f4098 = 1 gives the caller's other bin.
  if (in.staple != 0 && in.staple != 11) return 12;
  return in.f331 != 0 && in.f4098 == 0 ? 12 : otherwise;
}

int64_t Automatic(const UI_OUTPUT_TRAY_INPUTS& in) {
  const bool colourLayout = in.layout == 2 && in.colour;
  switch (in.finisher) {
    case 0:
      if (in.f4368 == 1) return 28;
      return in.f4126 != 0 ? 26 : 1;
    case 1: return StapleBin(in, 1);
    case 2: return StapleBin(in, 24);
    case 4:
    case 6: {
      // Only the fallback for when no test below returns. Their order is the priority: with staple
      // 0, no colour layout, f448 = 2 and f331 = 1, the answer is 20 and not 12.
      int64_t tray = 1;
      if (in.f4368 == 1 && in.punch == 0 && in.f448 != 1 && !in.stapling) tray = 28;
      if (in.staple == 11) return 21;
      if (in.staple != 0) return 12;
      if (colourLayout) return 21;
      if (In(in.f448, {2, 3})) return 20;
      if (In(in.f448, {4, 5})) return 21;
      return in.f331 != 0 ? 12 : tray;
    }
    case 7: {
      // One finishing choice is enough to move the job from 24 to 12, except f331 when f4098 is
      // set.
      const bool plain = in.punch == 0 && in.staple == 0 && !colourLayout && !In(in.f448, {4, 5}) &&
                         (in.f331 == 0 || in.f4098 != 0);
      return plain ? 24 : 12;
    }
    case 3:
    case 5: {
      // Punching moves the fallback from 24 to 23. Unlike kinds 4 and 6, f331 and f448 values 2
      // and 3 play no part.
      const int64_t tray = in.flag58 && in.punch == 0 ? 24 : 23;
      if (in.staple == 11) return 21;
      if (in.staple != 0) return 12;
      return colourLayout || In(in.f448, {4, 5}) ? 21 : tray;
    }
    case 10: return 12;
    default: return 1;
  }
}

}  // namespace

extern "C" {

int UI_CollectOutputTrayInputs(const EVAL_CTX* ctx, UI_OUTPUT_TRAY_INPUTS* in) {
  if (ctx == nullptr || in == nullptr || ctx->devmode == nullptr) return 0;
  *in = UI_OUTPUT_TRAY_INPUTS{};
  int64_t finisher = 0, colour = 0;
  if (!Read(ctx, 4359, &finisher) || !Read(ctx, 4368, &in->f4368) || !Read(ctx, 444, &in->selection) ||
      !Read(ctx, 4098, &in->f4098) || !Read(ctx, 331, &in->f331) || !Read(ctx, 320, &in->staple) ||
      !Read(ctx, 321, &in->layout) || !Read(ctx, 341, &in->punch) || !Read(ctx, 448, &in->f448) ||
      !Read(ctx, 4126, &in->f4126)) {
    return 0;
  }
  // Only the low byte counts as the kind: 0x0103 becomes 3.
  in->finisher = static_cast<uint8_t>(finisher);
  if (Flag(ctx, 45)) {
    if (!Read(ctx, 465, &colour)) return 0;
    // The two colour settings are read differently: a value of 1 is not colour in 465 but is
    // colour in 1328.
    in->colour = colour == 2;
  } else {
    if (!Read(ctx, 1328, &colour)) return 0;
    in->colour = colour != 0;
  }
  // Stapling is there when one staple unit is fitted and offers its
  // position, else when the finisher offers it.
  for (const auto& pair : {std::pair<uint16_t, uint16_t>{404, 407}, {405, 408}, {406, 409}}) {
    int64_t fitted = 0, offered = 0;
    // A unit that cannot be read counts as not fitted and does not fail the call.
    if (Read(ctx, pair.first, &fitted) && Read(ctx, pair.second, &offered) && fitted == 1 && offered == 264) {
      in->stapling = 1;
    }
  }
  int64_t finisherStaple = 0;
  if (!in->stapling) in->stapling = Read(ctx, 469, &finisherStaple) && finisherStaple == 264;
  in->flag58 = Flag(ctx, 58);
  return 1;
}

int64_t UI_DeriveOutputTray(const UI_OUTPUT_TRAY_INPUTS* in) {
  if (in == nullptr) return 1;
  const int64_t s = in->selection;
  if (s == 0) return Automatic(*in);
  if (s == 1) return 12;
  if (s == 2) return 15;
  // Selections 3 to 12 map one lower, so 3 gives tray 2 and 12 gives 11.
  if (s >= 3 && s <= 12) return s - 1;
  if (s == 13) return in->finisher == 0 && in->f4126 != 0 ? 25 : 1;
  if (s == 14) return in->finisher == 3 || in->finisher == 5 ? 23 : 1;
  if (s == 18) return 27;
  return 1;
}

int UI_UpdateOutputTray(const EVAL_CTX* ctx, int64_t* tray) {
  UI_OUTPUT_TRAY_INPUTS in;
  int64_t now = 0;
  if (!Read(ctx, 266, &now) || !UI_CollectOutputTrayInputs(ctx, &in)) return 0;
  const int64_t derived = UI_DeriveOutputTray(&in);
  // Reported before the write, so the caller gets the tray even when it is unchanged or the write
  // fails.
  if (tray != nullptr) *tray = derived;
  if (derived == now) return 1;
  return DM_SetValueTyped(ctx->devmode, ctx->second, 266, 3u, static_cast<unsigned>(derived)) == 0 ? 1 : 0;
}

int UI_DeriveAndCheckOutputTray(DDD_MODEL* model, void* devmode, void* second) {
  if (model == nullptr || devmode == nullptr) return 0;
  const EVAL_CTX settings{model, devmode, second, nullptr};
  const EVAL_CTX* ctx = &settings;
  HANDLE printer = nullptr;  // the tray's rules need no forms
  int64_t finisher = 0;
  // Without this flag, or with finisher 15 below, the tray is left alone and the call succeeds.
  if (!Flag(ctx, 40)) return 1;
  if (!Read(ctx, 4359, &finisher)) return 0;
  if (static_cast<uint8_t>(finisher) == 15) return 1;
  int64_t tray = 0;
  if (!UI_UpdateOutputTray(ctx, &tray)) return 0;
  // The rules of the new tray, as if it had been chosen.
  const uint32_t value = static_cast<uint32_t>(tray);
  const CST_CONTEXT context{ctx->model, ctx->devmode, ctx->second};
  const CST_CHANGE change{266, 3, &value};
  DWORD type = 0;
  DDD_RECORD* record = nullptr;
  if (DDD_ReadFeatureRecord(DDD_MODE_FULL, ctx->model->mainReader, ctx->model->linkedReader, 266, &value, &type,
                            &record) != DDD_OK) {
    return 1;  // no rules hang on it
  }
  VALUE_SET* set = CST_ValueSetCreate();
  WORD room[CST_ROOM_ACTIONS] = {};
  WORD* list = room;
  WORD count = 0;
  // The tray is already stored at this point, so a 0 from the rules does not bring the old one
  // back.
  const bool ok = set != nullptr &&
                  CST_CheckFeature(CST_MODE_ALL, 0, 0, printer, &context, &change, set, record, &list, &count) == CST_OK;
  // The check may replace the list through its pointer. Only such a replacement is freed, as room
  // lies on the stack.
  if (list != room) GlobalFree(list);
  CST_ValueSetDestroy(set);
  DDD_FreeRecord(&record, -1);
  return ok ? 1 : 0;
}

}  // extern "C"
