/*
 * Decides whether two list entries hold different settings. The Differs of covers, inserts and
 * exceptions first answers true for null or an entry of another kind, then compares its own fields
 * with the other's base-class getters, so no downcast is needed; one mismatch is enough.
 */
#include "specialpages/sp_element.h"

namespace Qzpf {

bool CSPElement::Differs(const CSPElement*) const { return true; }

// Leaves out units and custom width and length; the Differs of each kind compares those itself,
// whether or not the size is a custom one.
bool CSPElement::PaperDiffers(const CSPElement& o) const {
  const SPPaper& a = paper_;
  const SPPaper& b = o.paper_;
  return a.size != b.size || a.colour != b.colour || a.type != b.type;
}

bool CSP_CoverElement::Differs(const CSPElement* other) const {
  if (!other || other->GetKind() != GetKind()) return true;
  const SPPaper& p = Paper();
  return other->GetCoverOptions() != coverOption_ || PaperDiffers(*other) ||
         other->GetPrintingOptions() != printing_ || other->GetTray8Inserter() != tray8_ ||
         other->GetUnits() != p.units || other->GetCustomLength() != p.customLength ||
         other->GetCustomWidth() != p.customWidth;
}

bool CSP_InsertElement::Differs(const CSPElement* other) const {
  if (!other || other->GetKind() != GetKind()) return true;
  const SPPaper& p = Paper();
  return other->GetInsertOptions() != insertOption_ || PaperDiffers(*other) || other->GetTray8Inserter() != tray8_ ||
         other->GetUnits() != p.units || other->GetQuantity() != quantity_ || other->GetInsertPage() != page_ ||
         other->GetCustomLength() != p.customLength || other->GetCustomWidth() != p.customWidth;
}

// The range counts too: the same paper on pages 2-5 and 2-6 differs.
bool CSP_ExceptionElement::Differs(const CSPElement* other) const {
  if (!other || other->GetKind() != GetKind()) return true;
  const SPPaper& p = Paper();
  return PaperDiffers(*other) || other->GetExceptionDuplex() != duplex_ || other->GetUnits() != p.units ||
         other->GetFirstPage() != first_ || other->GetLastPage() != last_ ||
         other->GetCustomLength() != p.customLength || other->GetCustomWidth() != p.customWidth;
}

}  // namespace Qzpf
