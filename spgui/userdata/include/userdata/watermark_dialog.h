// The watermark edit dialog (layout "DLG_D026_EditWatermark"): its name
// and text boxes, the anchor buttons, the defaults button, the preview of
// the watermark on a sheet, and the dialog that checks the name and the
// limit on OK and stores the watermark among the user's.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/controls.h"
#include "framework/edit_controls.h"
#include "framework/mini_gdi.h"
#include "win/commdlg.h"
#include "userdata/watermark_painter.h"
#include "userdata/watermarks.h"

namespace Qzpf {

class CDlgEditWatermark : public CDspDlg {
 public:
  CDlgEditWatermark(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable);
  ~CDlgEditWatermark() override;
  LRESULT OnInitDialog(CMsgInfo* message) override;
  LRESULT OnOK(CMsgInfo* message) override;

 private:
  // Resets the settings the chosen type does not use.
  void ClearUnusedSettings();
  int Show29();

  CWaterMarkList* list_;
  WString startName_;
};

// The name and the text of the watermark: a text of blanks only, or no
// text, is refused with its message and the box keeps the focus.
class CEditBox_WmName : public CEditBox {
 public:
  using CEditBox::CEditBox;
  bool Initialize(CToolTip* tooltip) override;
  bool CanClose() override;
  LRESULT OnKillFocus(CMsgInfo* message) override;
  virtual void RestoreText();
  static bool IsValidName(const WString& text);

 private:
  void ShowRefusal();
  WString accepted_;
};

// The anchor: another anchor puts both offsets back to 0.
class CRadioButtons_WmPosition : public CRadioButtons {
 public:
  using CRadioButtons::CRadioButtons;
  LRESULT OnCommand(CMsgInfo* message) override;
};

// Defaults: a description's watermark is chosen again; for any other the
// defaults come back under the same name.
class CButton_DefaultWatermark : public CButton {
 public:
  CButton_DefaultWatermark(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                           const NString& container, CWaterMarkList* list)
      : CButton(info, data, dialog, name, container), list_(list) {}
  int RunDefaultCommand() override;

 private:
  CWaterMarkList* list_;
};

// The buttons that open a chooser for one setting of the watermark; a
// click runs the chooser and then refreshes the dialog, and the caption
// says that a dialog opens.
class CChooserButton : public CButton {
 public:
  CChooserButton(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name)
      : CButton(info, data, dialog, name, NString()) {}
  LRESULT OnCommand(CMsgInfo* message) override;
  WString GetDisplayText() override;
  // True when the setting changed.
  virtual bool RunChooser() = 0;
};

// The colour chooser: the colour of the text.
class CButton_OpenStampColor : public CChooserButton {
 public:
  using CChooserButton::CChooserButton;
  bool RunChooser() override;
};

// The font chooser: the face and size of the text, kept in points.
class CButton_OpenStampFont : public CChooserButton {
 public:
  using CChooserButton::CChooserButton;
  bool RunChooser() override;
  // The stored font (points) in the chooser's logical units of the screen,
  // and back.
  virtual bool GetLogFont(LOGFONTW* font);
  virtual void SetLogFont(const LOGFONTW& font);

 private:
  GDIInfo screen_;
};

// The picture file of a picture watermark.
class CButton_OpenSelectBitmap : public CChooserButton {
 public:
  using CChooserButton::CChooserButton;
  bool RunChooser() override;
};

// The size check of the font chooser: a size outside the description's
// limits keeps the chooser open.
UINT_PTR CALLBACK FontSizeHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The preview: the preview paper as a sheet with its shadow, its printable
// area, the watermark drawn by the painter, and a marker from the anchor
// to an offset watermark.
class CBitmapCtrl_WatermarkPreview : public CBitmapCtrl {
 public:
  using CBitmapCtrl::CBitmapCtrl;
  bool OnPaint() override;
  // Any setting of the watermark may have changed: every refresh redraws,
  // except while the watermark is dragged.
  bool NeedsRedraw(uint8_t, bool) override { return !dragging_; }
  // A named watermark that is not tiled follows the left button.
  LRESULT WindowProc(CMsgInfo* message) override;
  // The preview as it is painted, into a 32-bit bitmap of the client size
  // (kept for tests and pictures): false when the paper has no size.
  bool Compose(HDC target, SIZE client);
  // One step of a drag to the point of the control: the offsets follow
  // it and show in the dialog's offset boxes. The strict step (the
  // button's press) ends the drag outside the printable area; the others
  // keep the point at its edge.
  void DragTo(POINT cursor, bool strict);
  bool IsDragging() const { return dragging_; }

  // Where the sheet lies in the control and how the page surface maps on
  // it, all in pixels.
  struct Geometry {
    LONG sheetLeft = 0, sheetTop = 0, sheetWidth = 0, sheetHeight = 0;
    LONG shownLeftMargin = 0, shownTopMargin = 0;
    LONG pageWidth = 0, pageHeight = 0, leftMargin = 0, topMargin = 0, printableWidth = 0, printableHeight = 0;
    float scale = 1.0f;
  };
  bool Measure(SIZE client, Geometry* geometry);

 private:
  bool PaperOf(int32_t* width, int32_t* length, RECT* printable);
  // The watermark's painter settings over a page surface.
  void SetUpPainter(CWatermarkPainter* painter, float scale);
  void ComposeDrag(HDC target, const Geometry& g);
  // The cursor relative to the shown printable area; false when the strict
  // test finds it outside.
  bool CursorToPrintable(POINT cursor, const Geometry& g, bool strict, POINT* point);

  bool dragging_ = false;
  POINT dragPoint_{0, 0};
};

// The control of an item of the edit dialog, or null for the generic one.
CCtrlBase* MakeEditWatermarkControl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& item);

}  // namespace Qzpf
