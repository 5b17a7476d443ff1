// The job-ticket maker's entry points. Nothing thrown inside (description
// errors, allocation failures) leaves them: they answer their failure
// results instead.
#include "ticket/tavi_maker.h"

#include <cstring>
#include <memory>
#include <new>

#include "model/description_loader.h"
#include "ticket/device_model_mgr_sp.h"
#include "ticket/ticket_writer.h"

namespace {

struct TaviMakerState {
  explicit TaviMakerState(Qzpf::IDeviceModelMgr* mgr) : writer(mgr) {}
  bool built = false;
  Qzpf::TaviTicketWriter writer;
  Qzpf::NString ticket;
};

// The writer in the state was given the manager's raw pointer. Members are destroyed in reverse
// order, so the state goes before the manager it points to; swapping the two lines would turn that
// round.
struct TaviMakerHandle {
  std::unique_ptr<Qzpf::IDeviceModelMgr> manager;
  std::unique_ptr<TaviMakerState> state;
};

TaviMakerHandle* AsHandle(void* maker) { return static_cast<TaviMakerHandle*>(maker); }

}  // namespace

extern "C" void* TAVIMaker_Initialize(HANDLE printer) {
  try {
    Qzpf::CDeviceDescription_PlugIn* description = Qzpf::CPMLSingleton::Instance().GetDeviceDescription(printer);
    if (!description) return nullptr;
    auto manager = std::make_unique<Qzpf::CDeviceModelMgr_SP>();
    manager->SetDeviceDescription(description);
    // The description has to be set before Initialize is called.
    if (manager->Initialize() != S_OK) return nullptr;
    auto handle = std::make_unique<TaviMakerHandle>();
    // If there is no memory for the state, the handle is still returned with a null state, and the
    // two calls that need it check for that and answer FALSE.
    handle->state.reset(new (std::nothrow) TaviMakerState(manager.get()));
    // Moving the owner doesn't move the manager itself, so the pointer given to the writer stays
    // valid.
    handle->manager = std::move(manager);
    // The caller owns the handle from here on and gives it back through TAVIMaker_finalize.
    return handle.release();
  } catch (...) {
    return nullptr;
  }
}

extern "C" BOOL TAVIMaker_SetSPSetting(void* maker, const BYTE* blob, DWORD size, const TaviMakerOptions* options) {
  TaviMakerHandle* handle = AsHandle(maker);
  if (!handle || !blob || !handle->state) return FALSE;
  TaviMakerState& state = *handle->state;
  // New settings make the stored ticket stale, so the next TAVIMaker_GetTavi builds it again.
  state.built = false;
  uint32_t read = 0;
  try {
    read = state.writer.Settings().Read(blob, size);
  } catch (...) {
    state.writer.Settings().Read(nullptr, 0);
  }
  // Missing options or another version number switch the skipping off, so a choice from an earlier
  // call doesn't linger.
  state.writer.SetSkipBackCover(options && options->version == 1 && options->skipBackCover != 0);
  // The blob must be used up exactly; bytes left over at the end also give FALSE.
  return read == size ? TRUE : FALSE;
}

// Meant to be called twice: without a buffer it answers FALSE but sets the size needed, and with a
// large enough one it copies. The ticket is built once and kept, so both calls see the same text.
extern "C" BOOL TAVIMaker_GetTavi(void* maker, BYTE* buffer, DWORD size, DWORD* needed) {
  TaviMakerHandle* handle = AsHandle(maker);
  if (!handle || !handle->state) return FALSE;
  TaviMakerState& state = *handle->state;
  if (!state.built) {
    try {
      if (!state.writer.BuildTicket(&state.ticket)) return FALSE;
    } catch (...) {
      return FALSE;
    }
    state.built = true;
  }
  // The count includes the closing zero, so 100 characters need 101 bytes. Working in 64 bits lets
  // a size beyond DWORD be noticed instead of wrapping.
  const uint64_t n = static_cast<uint64_t>(state.ticket.size()) + 1;
  if (n > 0xFFFFFFFFu) return FALSE;
  BOOL copied = FALSE;
  if (buffer && size >= n) {
    std::memcpy(buffer, state.ticket.c_str(), static_cast<size_t>(n));
    copied = TRUE;
  }
  if (needed) *needed = static_cast<DWORD>(n);
  return copied;
}

extern "C" BOOL TAVIMaker_finalize(void* maker) {
  delete AsHandle(maker);
  return TRUE;
}
