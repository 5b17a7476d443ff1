// Where each page's drawing lands on the sheet (xlinspect/placement.h).
#include "xlinspect/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace xlinspect {

namespace {

// Works out the sheet size of each page in a parsed item list and the boxes its drawings cover, in
// sheet units. PagePlacements feeds the operators in order to one Walker, which carries the
// transform, cursor and path from step to step. Painting operators grow the current drawing's box;
// SetPageDefaultCTM closes that drawing and starts the next, and the page joins the output when it
// ends. Cursor, path and box are kept in sheet coordinates, already mapped, so a later change of
// transform does not move them. FormatPlacements turns the result into text.
constexpr double kPi = 3.14159265358979323846;

// An affine map of row vectors: x' = x a + y c + e, y' = x b + y d + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  void Map(double x, double y, double* ox, double* oy) const {
    *ox = x * a + y * c + e;
    *oy = x * b + y * d + f;
  }
  // Leaves out e and f, because a step or a direction must not be shifted by the origin.
  void MapVector(double x, double y, double* ox, double* oy) const {
    *ox = x * a + y * c;
    *oy = x * b + y * d;
  }
};

// `first` acts on a point, then `then`.
Affine Compose(const Affine& first, const Affine& then) {
  Affine r;
  r.a = first.a * then.a + first.b * then.c;
  r.b = first.a * then.b + first.b * then.d;
  r.c = first.c * then.a + first.d * then.c;
  r.d = first.c * then.b + first.d * then.d;
  r.e = first.e * then.a + first.f * then.c + then.e;
  r.f = first.e * then.b + first.f * then.d + then.f;
  return r;
}

Affine Rotation(double degrees) {
  // Whole quarter turns exactly, so that boxes of turned pages keep their
  // integer corners.
  double c = 0, s = 0;
  // fmod keeps the sign of its first operand: 450 becomes 90 but -90 stays -90, hence the tests
  // for both signs below.
  const double q = std::fmod(degrees, 360.0);
  if (q == 0) {
    c = 1;
  } else if (q == 90 || q == -270) {
    s = 1;
  } else if (q == 180 || q == -180) {
    c = -1;
  } else if (q == 270 || q == -90) {
    s = -1;
  } else {
    c = std::cos(degrees * kPi / 180.0);
    s = std::sin(degrees * kPi / 180.0);
  }
  Affine r;
  // For 90 degrees this maps (1, 0) to (0, -1). Sheet y grows downwards, so the user x axis then
  // points up the sheet.
  r.a = c;
  r.c = s;
  r.b = -s;
  r.d = c;
  return r;
}

// Portrait sizes in millimetres of the MediaSize codes.
bool MediaSizeMm(int64_t code, double* w, double* h) {
  struct Size {
    int64_t code;
    double w, h;
  };
  static const Size kSizes[] = {
      {0, 215.9, 279.4},   {1, 215.9, 355.6},   {2, 210, 297},  {3, 184.15, 266.7}, {4, 279.4, 431.8},
      {5, 297, 420},       {6, 104.775, 241.3}, {7, 98.425, 190.5}, {8, 162, 229}, {9, 110, 220},
      {10, 257, 364},      {11, 182, 257},      {12, 176, 250}, {14, 100, 148},     {15, 200, 148},
      {16, 148, 210},      {17, 105, 148},
  };
  for (const Size& s : kSizes) {
    if (s.code == code) {
      *w = s.w;
      *h = s.h;
      return true;
    }
  }
  // An unknown code, such as 13, leaves *w and *h untouched. BeginPage starts them at 0, so that
  // sheet is 0 by 0.
  return false;
}

// Dividing by the result gives millimetres and multiplying goes back: 8.5 inches / (1 / 25.4) =
// 215.9 mm, and 215.9 * (1 / 25.4) * 600 units per inch = 5100 units.
double UnitsPerMm(int64_t measure) {
  switch (measure) {
    case 1: return 1.0;          // millimetre
    case 2: return 10.0;         // tenth of a millimetre
    default: return 1.0 / 25.4;  // inch
  }
}

struct Box {
  // The sides start inside out, so the first point sets all four. A single point has no area but
  // is not Empty.
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
  bool Empty() const { return left > right; }
  void Add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  void Add(const Box& o) {
    // The infinities of an empty box, added as points, would stretch this one without limit.
    if (o.Empty()) return;
    Add(o.left, o.top);
    Add(o.right, o.bottom);
  }
};

// The output vector is borrowed and must outlive the walker. A page is built in page_ and appended
// whole by EndPage, so a failure inside a page leaves that page out.
class Walker {
 public:
  explicit Walker(std::vector<PagePlacement>* pages) : pages_(pages) {}

  // Returns false for a BeginPage inside a page and for a PopGS with nothing saved. Outside a
  // page, operators other than BeginSession and BeginPage have no effect.
  bool Step(const Item& op, Error* error) {
    const std::string& n = op.name;
    if (n == "BeginSession") {
      upmX_ = op.RealAttr("UnitsPerMeasure", 0).value_or(600);
      upmY_ = op.RealAttr("UnitsPerMeasure", 1).value_or(upmX_);
      measure_ = op.IntAttr("Measure").value_or(0);
    } else if (n == "BeginPage") {
      if (inPage_) return Fail(op, "BeginPage inside a page", error);
      BeginPage(op);
    } else if (n == "EndPage") {
      if (inPage_) EndPage();
    } else if (!inPage_) {
      return true;
    } else if (n == "SetPageDefaultCTM") {
      ctm_ = default_;
      NewDrawing();
    } else if (n == "SetPageOrigin") {
      Affine t;
      t.e = op.RealAttr("PageOrigin", 0).value_or(0);
      t.f = op.RealAttr("PageOrigin", 1).value_or(0);
      // The new step acts on user coordinates before the transform in force: an origin of (100, 0)
      // set under a scale of 2 shifts the drawing by 200 sheet units.
      ctm_ = Compose(t, ctm_);
    } else if (n == "SetPageRotation") {
      ctm_ = Compose(Rotation(op.RealAttr("PageAngle").value_or(0)), ctm_);
    } else if (n == "SetPageScale") {
      Affine s;
      s.a = op.RealAttr("PageScale", 0).value_or(1);
      s.d = op.RealAttr("PageScale", 1).value_or(s.a);
      ctm_ = Compose(s, ctm_);
    } else if (n == "PushGS") {
      // The transform alone is saved; cursor and path keep their values across PopGS.
      saved_.push_back(ctm_);
    } else if (n == "PopGS") {
      if (saved_.empty()) return Fail(op, "PopGS without PushGS", error);
      ctm_ = saved_.back();
      saved_.pop_back();
    } else {
      Draw(op);
    }
    return true;
  }

  void Finish() {
    if (inPage_) EndPage();
  }

 private:
  static bool Fail(const Item& op, const char* message, Error* error) {
    if (error) *error = Error{op.offset, message};
    return false;
  }

  void BeginPage(const Item& op) {
    inPage_ = true;
    PagePlacement page;
    page.number = pages_->size() + 1;
    page.offset = op.offset;
    page.orientation = static_cast<int>(op.IntAttr("Orientation").value_or(0));
    double wmm = 0, hmm = 0;
    if (const Attribute* custom = op.FindAttribute("CustomMediaSize")) {
      const double per = UnitsPerMm(op.IntAttr("CustomMediaSizeUnits").value_or(0));
      wmm = custom->value.Real(0) / per;
      hmm = custom->value.Real(1) / per;
    } else if (std::optional<int64_t> code = op.IntAttr("MediaSize")) {
      MediaSizeMm(*code, &wmm, &hmm);
    }
    const double per = UnitsPerMm(measure_);
    page.width = wmm * per * upmX_;
    page.height = hmm * per * upmY_;
    std::optional<int64_t> duplex = op.IntAttr("DuplexPageMode");
    if (duplex) {
      // Horizontal binding (0) binds along the page's top edge: the short
      // edge of an upright portrait sheet, the long one of a turned sheet.
      const bool turned = page.orientation == 1 || page.orientation == 3;
      // Upright with duplex 0 gives true != false, so short; turned with duplex 0 gives true !=
      // true, so long.
      page.sides = (*duplex == 0) != turned ? "duplex-short" : "duplex-long";
      page.sides += op.IntAttr("DuplexPageSide").value_or(0) == 1 ? "/back" : "/front";
    } else {
      page.sides = "simplex";
    }
    // The default transform of the orientation: the page's top is the
    // sheet's top, left edge, bottom or right edge.
    const double w = page.width, h = page.height;
    default_ = Affine();
    switch (page.orientation) {
      // Here x' = y and y' = h - x: page (0, 0) lands on the lower left corner and page x runs up
      // the left edge. On a 5100 x 6600 sheet, page (6600, 0) is the sheet's (0, 0).
      case 1: default_ = Affine{0, -1, 1, 0, 0, h}; break;
      case 2: default_ = Affine{-1, 0, 0, -1, w, h}; break;
      case 3: default_ = Affine{0, 1, -1, 0, w, 0}; break;
      default: break;
    }
    ctm_ = default_;
    // Transforms saved on the previous page must not be popped on this one.
    saved_.clear();
    cursorX_ = cursorY_ = 0;
    page_ = page;
    NewDrawing();
  }

  void EndPage() {
    CloseDrawing();
    pages_->push_back(page_);
    inPage_ = false;
  }

  void NewDrawing() {
    CloseDrawing();
    drawing_ = Drawing();
    box_ = Box();
    path_ = Box();
  }

  void CloseDrawing() {
    // A drawing whose operators gave no point is dropped rather than reported with infinite sides.
    if (box_.Empty() || drawing_.operators == 0) return;
    drawing_.left = box_.left;
    drawing_.top = box_.top;
    drawing_.right = box_.right;
    drawing_.bottom = box_.bottom;
    page_.drawings.push_back(drawing_);
    box_ = Box();
    // Clearing box and count keeps a second call, such as NewDrawing's after EndPage, from adding
    // the drawing twice.
    drawing_.operators = 0;
  }

  // The drawing's direction as the transform in force at its first
  // painting operator gives it.
  void Painted(const Item& op) {
    if (drawing_.operators++ == 0) {
      drawing_.offset = op.offset;
      double ux = 0, uy = 0;
      // The user vector (0, -1) points to the page's top. Under orientation 1 it maps to (-1, 0),
      // so up is "left".
      ctm_.MapVector(0, -1, &ux, &uy);
      if (std::fabs(ux) > std::fabs(uy)) {
        drawing_.up = ux < 0 ? "left" : "right";
      } else {
        drawing_.up = uy < 0 ? "up" : "down";
      }
      // Turns keep the determinant positive; a PageScale of (1, -1) makes it negative, which is a
      // flip.
      drawing_.mirrored = ctm_.a * ctm_.d - ctm_.b * ctm_.c < 0;
      // This is the length of the user x unit on the sheet; the y scale does not enter, so a lone
      // scale of (2, 3) gives 2.
      drawing_.scale = std::hypot(ctm_.a, ctm_.b);
      const double t[6] = {ctm_.a, ctm_.b, ctm_.c, ctm_.d, ctm_.e, ctm_.f};
      std::copy(t, t + 6, drawing_.transform);
    }
  }

  void AddUser(Box* box, double x, double y) {
    double sx = 0, sy = 0;
    ctm_.Map(x, y, &sx, &sy);
    box->Add(sx, sy);
  }

  void AddBoxAttr(Box* box, const Item& op) {
    const Attribute* b = op.FindAttribute("BoundingBox");
    if (!b || b->value.Count() < 4) return;
    const double x0 = b->value.Real(0), y0 = b->value.Real(1), x1 = b->value.Real(2), y1 = b->value.Real(3);
    // All four corners are needed: after a rotation that is not a quarter turn, two opposite ones
    // do not span the extent.
    AddUser(box, x0, y0);
    AddUser(box, x1, y0);
    AddUser(box, x0, y1);
    AddUser(box, x1, y1);
  }

  // A point of a path in user coordinates, or a step from the cursor.
  void PathPoint(double x, double y, bool relative) {
    if (relative) {
      double dx = 0, dy = 0;
      ctm_.MapVector(x, y, &dx, &dy);
      cursorX_ += dx;
      cursorY_ += dy;
    } else {
      ctm_.Map(x, y, &cursorX_, &cursorY_);
    }
    path_.Add(cursorX_, cursorY_);
  }

  void Draw(const Item& op) {
    const std::string& n = op.name;
    if (n == "SetCursor") {
      ctm_.Map(op.RealAttr("Point", 0).value_or(0), op.RealAttr("Point", 1).value_or(0), &cursorX_, &cursorY_);
    } else if (n == "SetCursorRel") {
      double dx = 0, dy = 0;
      ctm_.MapVector(op.RealAttr("Point", 0).value_or(0), op.RealAttr("Point", 1).value_or(0), &dx, &dy);
      cursorX_ += dx;
      cursorY_ += dy;
    } else if (n == "NewPath") {
      path_ = Box();
    } else if (n == "LinePath" || n == "LineRelPath" || n == "BezierPath" || n == "BezierRelPath") {
      const bool relative = n == "LineRelPath" || n == "BezierRelPath";
      path_.Add(cursorX_, cursorY_);
      // The three points of a relative curve are steps from the curve's
      // start; a relative line's from the point before.
      const size_t group = n == "BezierRelPath" ? 3 : 1;
      std::vector<std::pair<double, double>> points;
      std::vector<std::pair<int32_t, int32_t>> packed;
      if (DecodePoints(op, &packed)) {
        for (const auto& p : packed) points.emplace_back(p.first, p.second);
      } else {
        // EndPoint comes last because the cursor must finish there. Control points count too, so
        // the box encloses the curve but may be larger.
        for (const char* attr : {"ControlPoint1", "ControlPoint2", "EndPoint"}) {
          if (op.HasAttribute(attr))
            points.emplace_back(op.RealAttr(attr, 0).value_or(0), op.RealAttr(attr, 1).value_or(0));
        }
      }
      double startX = cursorX_, startY = cursorY_;
      for (size_t k = 0; k < points.size(); ++k) {
        if (relative) {
          cursorX_ = startX;
          cursorY_ = startY;
        }
        PathPoint(points[k].first, points[k].second, relative);
        // With the identity transform, a BezierRelPath from (10, 10) with (1, 1), (2, 2), (5, 5)
        // reaches (11, 11), (12, 12), (15, 15), and the next curve starts at (15, 15). A
        // LineRelPath would reach (11, 11), (13, 13), (18, 18).
        if ((k + 1) % group == 0) {
          startX = cursorX_;
          startY = cursorY_;
        }
      }
    } else if (n == "RectanglePath" || n == "EllipsePath" || n == "RoundRectanglePath" || n == "ArcPath" ||
               n == "ChordPath" || n == "PiePath") {
      AddBoxAttr(&path_, op);
    } else if (n == "PaintPath") {
      // Painting does not empty the path, so it can be painted again; NewPath or a new drawing
      // empties it.
      if (path_.Empty()) return;
      Painted(op);
      box_.Add(path_);
    } else if (n == "Rectangle" || n == "Ellipse" || n == "RoundRectangle" || n == "Chord" || n == "Pie") {
      Painted(op);
      AddBoxAttr(&box_, op);
    } else if (n == "Text" || n == "TextPath") {
      Painted(op);
      // The cursor position counts, not the extent of the glyphs, so a lone Text gives a box of
      // size zero.
      box_.Add(cursorX_, cursorY_);
    } else if (n == "BeginImage") {
      const Attribute* size = op.FindAttribute("DestinationSize");
      if (!size || size->value.Count() < 2) return;
      Painted(op);
      const double w = size->value.Real(0), h = size->value.Real(1);
      // The bits of k pick the corner: 1 is (w, 0), 2 is (0, h), 3 is (w, h). The cursor is a
      // sheet position already, so the size is mapped as a vector and added to it.
      for (int k = 0; k < 4; ++k) {
        double dx = 0, dy = 0;
        ctm_.MapVector((k & 1) ? w : 0, (k & 2) ? h : 0, &dx, &dy);
        box_.Add(cursorX_ + dx, cursorY_ + dy);
      }
    }
  }

  std::vector<PagePlacement>* pages_;
  double upmX_ = 600, upmY_ = 600;
  int64_t measure_ = 0;
  bool inPage_ = false;
  PagePlacement page_;
  Affine default_, ctm_;
  std::vector<Affine> saved_;
  double cursorX_ = 0, cursorY_ = 0;
  Drawing drawing_;
  Box box_, path_;
};

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof(text), "%ld", std::lround(v));
  return text;
}

}  // namespace

// A null pages still runs the checks. On failure the pages finished before it stay in the output;
// error is written in that case alone.
bool PagePlacements(const std::vector<Item>& items, std::vector<PagePlacement>* pages, Error* error) {
  std::vector<PagePlacement> local;
  std::vector<PagePlacement>* out = pages ? pages : &local;
  out->clear();
  Walker walker(out);
  for (const Item& item : items) {
    if (item.kind != ItemKind::kOperator) continue;
    if (!walker.Step(item, error)) return false;
  }
  walker.Finish();
  return true;
}

// Sizes and box sides are rounded to whole units, while the scale keeps four significant digits:
// 1.33333 prints as 1.333.
std::string FormatPlacements(const std::vector<PagePlacement>& pages) {
  std::string out;
  for (const PagePlacement& page : pages) {
    out += "PAGE " + std::to_string(page.number) + " sheet=" + Number(page.width) + "x" + Number(page.height) +
           " orientation=" + std::to_string(page.orientation) + " " + page.sides + "\n";
    size_t k = 0;
    for (const Drawing& d : page.drawings) {
      char scale[32];
      std::snprintf(scale, sizeof(scale), "%.4g", d.scale);
      out += "  DRAWING " + std::to_string(++k) + " box=(" + Number(d.left) + "," + Number(d.top) + "," +
             Number(d.right) + "," + Number(d.bottom) + ") up=" + d.up + (d.mirrored ? " mirrored" : "") +
             " scale=" + scale + "\n";
    }
  }
  return out;
}

}  // namespace xlinspect
