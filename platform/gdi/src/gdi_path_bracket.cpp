// Paths: the figures a program records between BeginPath and EndPath,
// read back with GetPath or drawn at once with the pen and brush.
#include <cmath>
#include <vector>

#include "gdi_internal.h"
#include "win/error.h"
#include "win/wingdi.h"

namespace {

// The DC's path under its lock for the length of one call.
class PathLock {
 public:
  explicit PathLock(HDC hdc) : path_(PlatGdi_LockPath(hdc, &current_)) {}
  ~PathLock() {
    // A null path means that no lock was taken, so there is none to give back.
    if (path_) PlatGdi_UnlockPath();
  }
  PathLock(const PathLock&) = delete;
  PathLock& operator=(const PathLock&) = delete;
  PLAT_GDI_PATH* operator->() const { return path_; }
  explicit operator bool() const { return path_ != nullptr; }
  POINT* Current() const { return current_; }

 private:
  // Must stay declared before path_: members are initialised in this order, and LockPath writes
  // current_ while path_ is being initialised. The other way round, the null here would overwrite
  // the pointer it stored.
  POINT* current_ = nullptr;
  PLAT_GDI_PATH* path_;
};

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// A cubic segment as a polyline: enough steps that no chord strays far
// from the curve at this size.
void Flatten(POINT p0, POINT p1, POINT p2, POINT p3, std::vector<POINT>* out) {
  // The length of the control polygon, which is never shorter than the curve. One step is taken
  // per 4 units, within 1 to 256: three legs of 10 give 30 / 4, rounded up to 8 steps.
  const double span = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                      std::hypot(p3.x - p2.x, p3.y - p2.y);
  const int steps = std::max(1, std::min(256, static_cast<int>(std::ceil(span / 4))));
  // Starts at 1 because the caller's figure already ends with p0; the last step has t = 1 and
  // lands on p3.
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
    const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
    out->push_back(POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
  }
}

// The path's figures as polylines, each with whether it was closed.
void Figures(const PLAT_GDI_PATH& path, std::vector<std::vector<POINT>>* figures, std::vector<bool>* closed) {
  for (size_t i = 0; i < path.points.size(); ++i) {
    // The close flag shares the byte with the type, so a closing line point (PT_LINETO with the
    // flag) must lose it before it is compared.
    const BYTE kind = path.types[i] & ~PT_CLOSEFIGURE;
    if (kind == PT_MOVETO || figures->empty() || closed->back()) {
      figures->push_back({});
      closed->push_back(false);
      // A line or curve after a closed figure starts where that one began.
      if (kind != PT_MOVETO && figures->size() > 1) figures->back().push_back((*figures)[figures->size() - 2].front());
    }
    std::vector<POINT>& figure = figures->back();
    if (kind == PT_BEZIERTO && i + 2 < path.points.size() && !figure.empty()) {
      // The points are passed by value, which matters here: `figure` grows inside the call and may
      // move the element that back() refers to.
      Flatten(figure.back(), path.points[i], path.points[i + 1], path.points[i + 2], &figure);
      // Skips the two control points, so the close flag tested below is that of the curve's end
      // point.
      i += 2;
    } else if (kind != PT_BEZIERTO) {
      figure.push_back(path.points[i]);
    }
    if (path.types[i] & PT_CLOSEFIGURE) closed->back() = true;
  }
}

BOOL Draw(HDC hdc, bool stroke, bool fill) {
  std::vector<std::vector<POINT>> figures;
  std::vector<bool> closed;
  {
    // The block ends the lock before the drawing call, which is given the DC itself. The path is
    // used up here even if the drawing then fails; a path that is not finished is refused and left
    // as it was.
    PathLock path(hdc);
    if (!path) return FALSE;
    if (!path->done) return Fail(ERROR_CAN_NOT_COMPLETE);
    Figures(*path.operator->(), &figures, &closed);
    *path.operator->() = PLAT_GDI_PATH{};
  }
  return PlatGdi_DrawFigures(hdc, figures, closed, stroke, fill);
}

}  // namespace

// Drops whatever path the DC held, finished or not, so a second BeginPath starts the recording
// over.
BOOL BeginPath(HDC hdc) {
  PathLock path(hdc);
  if (!path) return FALSE;
  *path.operator->() = PLAT_GDI_PATH{};
  path->open = true;
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  PathLock path(hdc);
  if (!path) return FALSE;
  if (!path->open) return Fail(ERROR_CAN_NOT_COMPLETE);
  path->open = false;
  path->done = true;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  PathLock path(hdc);
  if (!path) return FALSE;
  *path.operator->() = PLAT_GDI_PATH{};
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  PathLock path(hdc);
  if (!path) return FALSE;
  // There must be a last point to carry the flag, and it must not close a figure already. No point
  // is added: the closing edge is implied by the flag.
  if (!path->open || path->types.empty() || (path->types.back() & PT_CLOSEFIGURE))
    return Fail(ERROR_CAN_NOT_COMPLETE);
  path->types.back() |= PT_CLOSEFIGURE;
  return TRUE;
}

BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count) {
  // Each curve takes two control points and an end point, the start being the current position.
  if (points == nullptr || count == 0 || count % 3 != 0) return Fail(ERROR_INVALID_PARAMETER);
  // Copied out under the lock, because the drawing branch needs it after the lock is released.
  POINT from{};
  {
    PathLock path(hdc);
    if (!path) return FALSE;
    from = *path.Current();
    if (path->open) {
      // A curve that starts no figure begins one at the current position.
      if (path->types.empty() || (path->types.back() & PT_CLOSEFIGURE)) {
        path->points.push_back(from);
        path->types.push_back(PT_MOVETO);
      }
      for (DWORD i = 0; i < count; ++i) {
        path->points.push_back(points[i]);
        path->types.push_back(PT_BEZIERTO);
      }
      *path.Current() = points[count - 1];
      return TRUE;
    }
  }
  // PolyBezier wants the start point in the array too, so 6 points given here go on as 7. The
  // position moves to the last point whether or not the drawing succeeded.
  std::vector<POINT> all{from};
  all.insert(all.end(), points, points + count);
  const BOOL ok = PolyBezier(hdc, all.data(), static_cast<DWORD>(all.size()));
  MoveToEx(hdc, points[count - 1].x, points[count - 1].y, nullptr);
  return ok;
}

BOOL StrokePath(HDC hdc) { return Draw(hdc, true, false); }
BOOL FillPath(HDC hdc) { return Draw(hdc, false, true); }
BOOL StrokeAndFillPath(HDC hdc) { return Draw(hdc, true, true); }

// Reading leaves the path in place, so it can still be drawn afterwards. A count of 0 asks only
// for the size (4 for a move and one curve) and needs no arrays; a count that is too small fails
// without copying a part.
int GetPath(HDC hdc, POINT* points, BYTE* types, int count) {
  PathLock path(hdc);
  if (!path) return -1;
  if (!path->done) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return -1;
  }
  const int size = static_cast<int>(path->points.size());
  if (count == 0) return size;
  if (count < size || points == nullptr || types == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  std::copy(path->points.begin(), path->points.end(), points);
  std::copy(path->types.begin(), path->types.end(), types);
  return size;
}
