// Controls of the document dialogs for the page margins and the printed
// image: the header and footer dialog with its item list, font, size,
// style and colour controls; the image shift summary, the image type
// preview and the colour-correction lists of the expert graphics mode;
// the image settings preview, whose sample follows lightness, contrast
// and saturation; the toner density indicator with its spin boxes, and
// the margin shift picture. The creator makes them by layout item name
// (controls/control_table.h).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "controls/preview_colours.h"
#include "framework/dialogs.h"
#include "framework/edit_controls.h"
#include "win/wingdi.h"

namespace Qzpf {

// ---- header and footer ----

// The dialog marks itself opened from an application (open context 3)
// while it is open.
class CDlgHeaderFooterSetup : public CDspDlg {
 public:
  using CDspDlg::CDspDlg;
  ~CDlgHeaderFooterSetup() override;
  LRESULT OnInitDialog(CMsgInfo* message) override;
};

// The string id of a position keyword of the printed items ("LeftTop" ...
// "RightBottom"); 0 for any other keyword.
uint32_t HFPositionStringId(const NString& position);

// The swatch colour of a font colour option; black for any other option.
COLORREF HFSwatchColour(const NString& option);

// The printed items: three columns (item, how it prints, where); a double
// click switches the item to its next way of printing.
class CListBox_HFPrintedItems : public CListBox {
 public:
  using CListBox::CListBox;
  LRESULT OnCommand(CMsgInfo* message) override;
  LRESULT OnDrawItem(DRAWITEMSTRUCT* item) override;
  LRESULT Refresh(CMsgInfo* message) override;
  virtual LRESULT OnDoubleClick(CMsgInfo* message);
  // The three column texts of the list entry at a visible position.
  void ColumnTexts(uint32_t position, WString texts[3]);
};

// The font faces of the printer's font substitution table: the system's
// TrueType faces, the no-substitution entry, the printer's device fonts.
// The setting is the face name itself.
class CDspInfo_HFFont : public CDspInfo_Select {
 public:
  CDspInfo_HFFont(IDataMgr* data, dmgr::ICstHandler* handler, HANDLE printer)
      : CDspInfo_Select(data, handler), printer_(printer) {}
  bool SetFeature(const NString& feature) override;
  bool UpdateOptionStates() override { return false; }
  bool UpdateCurrent() override;
  bool Select(dmgr::ICstMessageCreator* creator, uint32_t position) override;
  virtual void ReloadOptions();
  const WString& CurrentFace() const { return face_; }

 private:
  void FetchCurrentFace();
  HANDLE printer_;
  WString face_;
};

class CComboBox_HFFont : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;
};

// The font size: digits and the decimal separator, within the feature's
// range; a refused text is put back to the last accepted one.
class CEditComboBox_HFFontSize : public CEditComboBox {
 public:
  using CEditComboBox::CEditComboBox;
  bool Initialize(CToolTip* tooltip) override;
  LRESULT OnCommand(CMsgInfo* message) override;
  bool CanClose() override;
  virtual LRESULT OnKillFocus(CMsgInfo* message);
  // Whether a size text keeps to the length, the characters and the range.
  bool IsValidSize(const WString& text);
  const WString& LastAccepted() const { return accepted_; }

 private:
  WString ControlText();
  void Refuse(const WString& text);
  WString accepted_;
};

// Bold and italic: each caption is shown in its own style.
class CCheckBox_HFFontBoldItalic : public CCheckBox {
 public:
  using CCheckBox::CCheckBox;
  ~CCheckBox_HFFontBoldItalic() override;
  LRESULT Fill(CMsgInfo* message) override;
  HFONT CaptionFont() const { return font_; }

 private:
  HFONT font_ = nullptr;
};

// The font colours, each entry with its swatch.
class CComboBox_HFFontColor : public CComboBox {
 public:
  using CComboBox::CComboBox;
  LRESULT OnDrawItem(DRAWITEMSTRUCT* item) override;
};

// ---- image shift, image type and graphics mode ----

// Tenths of a millimetre as the summary shows them: one decimal in
// millimetres, two in inches (the value first in hundredths of an inch).
WString FormatShiftValue(int32_t tenthsMm, bool inches);

class CEditBox_ImageShiftSummary : public CEditBox_Summary {
 public:
  using CEditBox_Summary::CEditBox_Summary;
  LRESULT Refresh(CMsgInfo* message) override;
  WString SummaryText();
};

class CBitmapCtrl_ImageTypePreview : public CBitmapCtrl {
 public:
  using CBitmapCtrl::CBitmapCtrl;
  void BuildOptionBits();
  // The pictures of a PostScript printer, or of the others.
  void BuildBitmapMap(bool postScript);
  bool OnPaint() override;
  uint32_t GetBitmapId();
  uint32_t PaintedId() const { return painted_id_; }

 private:
  uint32_t Bits(const char* feature);
  std::map<NString, uint32_t> optionBits_;
  std::map<uint32_t, uint32_t> bitmapIds_;
  uint32_t painted_id_ = 0;
};

// Shown only in the expert graphics mode.
class CListBox_GraphicsMode : public CListBox {
 public:
  using CListBox::CListBox;
  // The graphics mode is no feature of the list: every refresh looks at it.
  LRESULT Refresh(CMsgInfo* message) override;
  void UpdateDisplayState(HWND window) override;
  using CListBox::UpdateDisplayState;
};

// ---- image settings preview ----

class CBitmapCtrl_ImageSettingsPreview : public CBitmapCtrl {
 public:
  using CBitmapCtrl::CBitmapCtrl;
  bool NeedsRedraw(uint8_t, bool) override { return true; }
  HGDIOBJ LoadBitmap(HMODULE module, uint32_t id) override;
};

// ---- toner density and margin shift ----

// The 21 cells of the density indicator: the colour of each, by band and
// column, for the toner and the three densities the settings give.
void IndicatorColours(IDataMgr* data, COLORREF cells[21]);

class CBitmapCtrl_Indicator : public CBitmapCtrl {
 public:
  using CBitmapCtrl::CBitmapCtrl;
  ~CBitmapCtrl_Indicator() override;
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT Refresh(CMsgInfo* message) override;
  bool OnPaint() override;
  const RECT& Cell(int i) const { return cells_[i]; }

 private:
  void SetUp();
  void DrawCell(const RECT& rect, COLORREF colour);
  void RedrawCells();
  bool setUp_ = false;
  HGDIOBJ bitmap_ = nullptr;
  HDC memory_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  RECT cells_[21] = {};
};

// A density spin box: its range message names the feature up to the
// first line feed.
class CSpinEditBox_Density : public CSpinEditBox {
 public:
  using CSpinEditBox::CSpinEditBox;
  LRESULT OnDeltaPos(CMsgInfo* message) override;
  void ShowRangeError() override;
  // The title of the range message.
  WString RangeTitle();
};

// The picture id of the margin shift picture for a position, the picture
// (portrait or landscape) and the image rotation.
uint32_t MarginShiftPictureId(const NString& position, bool portrait, const NString& rotation);

class CBitmapCtrl_MarginShiftImage : public CSelectOptionBitmap {
 public:
  CBitmapCtrl_MarginShiftImage(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                               uint32_t suffixId, bool portrait)
      : CSelectOptionBitmap(info, data, dialog, name, suffixId), portrait_(portrait) {}
  bool OnPaint() override;
  bool NeedsRedraw(uint8_t flags, bool changed) override;
  uint32_t PaintedId() const { return paintedId_; }

 private:
  bool portrait_;
  NString lastPosition_;
  uint32_t paintedId_ = 0;
};

// The controls of these dialogs' items, or null for a name they do not
// know; and the header and footer dialog for its layout name.
CCtrlBase* CreateDocumentDialogControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                       const NString& dialogLayout);
CDspDlg* CreateDocumentDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);

}  // namespace Qzpf
