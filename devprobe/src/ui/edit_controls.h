// Edit fields of the probe's dialogs that check each change the user makes
// and undo what does not fit: IPv4 octets, a host name or address, an IPX
// address and the masked SNMP community. The owning dialog binds one to its
// edits when it opens (Init) and passes it the commands of its edits.
#pragma once

#include <string>

#include "win/types.h"

namespace devprobe {

class CUiEditControl {
 public:
  explicit CUiEditControl(int firstId) : id_(firstId) {}
  virtual ~CUiEditControl() = default;
  // Stores a value of the owner's; true.
  virtual bool SetOwner(LONG_PTR owner) {
    owner_ = owner;
    return true;
  }
  // Enables or disables the control's edits.
  virtual void Enable(bool on);
  void Disable() { Enable(false); }
  // A command of the owner's dialog; the controls act on EN_UPDATE of
  // their own edits only.
  virtual void OnCommand(int /*id*/, HWND /*control*/, int /*code*/) {}
  // The valid text of the control; false when it holds none.
  virtual bool GetText(std::string* /*text*/) const { return false; }
  virtual bool SetText(const std::string& /*text*/) { return false; }
  int id() const { return id_; }

 protected:
  // Puts `text` back into edit `id` with the caret where it was, and beeps.
  void Restore(int id, const std::u16string& text) const;
  std::u16string Read(int id) const;
  LONG_PTR owner_ = 0;
  HWND dialog_ = nullptr;
  int id_;
};

// Four octet edits from the first identifier; "%d.%d.%d.%d".
class CTcpipControl : public CUiEditControl {
 public:
  using CUiEditControl::CUiEditControl;
  // Digits only, 3 characters each; the last valid texts are emptied.
  void Init(HWND dialog, const std::string& text);
  void Enable(bool on) override;
  void OnCommand(int id, HWND control, int code) override;
  bool GetText(std::string* text) const override;
  // "a.b.c.d", at most 31 characters; false at the first part above 255.
  bool SetText(const std::string& text) override;

 private:
  std::u16string last_[4];
};

// One edit of up to 255 letters, digits, "-", ".", ":" and "_".
class CInetAddrControl : public CUiEditControl {
 public:
  using CUiEditControl::CUiEditControl;
  void Init(HWND dialog, const std::string& text);
  void OnCommand(int id, HWND control, int code) override;
  // False for an empty edit.
  bool GetText(std::string* text) const override;
  bool SetText(const std::string&) override { return true; }
};

// A network edit (8 hexadecimal digits) and a node edit (12); "%s:%s".
class CIpxControl : public CUiEditControl {
 public:
  using CUiEditControl::CUiEditControl;
  void Init(HWND dialog, const std::string& text);
  void Enable(bool on) override;
  void OnCommand(int id, HWND control, int code) override;
  bool GetText(std::string* text) const override;

 private:
  std::u16string last_[2];
};

// The community edit with its two statics (3307, 3308). The community is a
// secret: shown masked with "*", kept only here, written to no trace.
class CCommuNamControl : public CUiEditControl {
 public:
  using CUiEditControl::CUiEditControl;
  ~CCommuNamControl() override;
  // Keeps `community`; when not `shown`, hides the edit and its statics.
  void Init(HWND dialog, const std::string& community, bool shown);
  void OnCommand(int id, HWND control, int code) override;
  bool SetText(const std::string& text) override;
  // The edit's text (at most 32 characters).
  bool GetTextWide(std::u16string* text) const;
  // Printable ASCII or half-width katakana only; otherwise the kept
  // community is put back (masked), the focus goes to the edit, false.
  bool Validate();

 private:
  std::string kept_;
};

}  // namespace devprobe
