// The advanced paper selection: the paper size list, whose custom size
// entry shows the size in millimetres and opens the custom size dialog,
// and the text telling the zoom the document prints at.
#pragma once

#include "framework/controls.h"

namespace Qzpf {

// The options of the paper size; the custom size's text is its display
// text with the width for "%1" and the length for "%2", in whole
// millimetres.
class CDspInfo_PaperSize : public CDspInfo_Select {
 public:
  using CDspInfo_Select::CDspInfo_Select;
  const WString& GetOptionText(uint32_t index) override;

 private:
  WString text_;
};

class CComboBox_PaperSize : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;
  // The custom size opens its dialog even when it is already chosen;
  // every other size is chosen under the constraints.
  LRESULT OnSelectionChanged(CMsgInfo* message) override;
};

// The zoom of the current paper onto the paper it prints on: "100%";
// text 13501 when several pages share a sheet or a booklet is made; empty
// when a paper size cannot be read.
WString ZoomText(IDataMgr* data);

// The description's text of the size the user gives, its two "%s" filled
// with the width and the length (the text is never a printf format); cut
// at 255 characters.
WString FillTwoTexts(const WString& format, const WString& first, const WString& second);

class CStaticText_ZoomInfo_AdvancePaperSelection : public CStaticText {
 public:
  using CStaticText::CStaticText;
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT GetToolTipText(CMsgInfo* message) override;
  const WString& GetZoomText() const { return zoom_; }

 private:
  WString zoom_;
};

}  // namespace Qzpf
