// The layout arithmetic of stamps (see ui/pages/stamp_layout.h).
#include "ui/pages/stamp_layout.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.1415926536;

}  // namespace

extern "C" {

int UI_StampComputeLayout(float areaWidth, float areaHeight, float boxWidth, float boxHeight, SHORT angle,
                          int frameKind, WORD position, STAMP_LAYOUT* layout) {
  if (layout == nullptr) return -1;
  std::memset(layout, 0, sizeof(*layout));
  const double a = angle * kPi / 180.0;
  const double bw = boxWidth, bh = boxHeight;
  double width, height, dx, dy;
  if (frameKind == STAMP_FRAME_ELLIPSE) {
    // A circle turns about its centre and keeps its size.
    width = bw;
    height = bh;
    dx = -(bw / 2 * std::cos(a) + bh / 2 * std::sin(a) - bw / 2);
    dy = -(-bw / 2 * std::sin(a) + bh / 2 * std::cos(a) - bh / 2);
  } else {
    const double turn = std::fabs(a);
    const double c = std::cos(turn), s = std::sin(turn);
    width = bw * c + bh * s;
    height = bw * s + bh * c;
    // Turned upwards the box's top-left corner goes down by its raised
    // right end; turned downwards it goes right by its lowered bottom.
    if (angle >= 0) {
      dx = 0;
      dy = s * bw;
    } else {
      dx = s * bh;
      dy = 0;
    }
  }
  layout->m11 = static_cast<float>(std::cos(a));
  layout->m12 = static_cast<float>(std::sin(a));
  layout->m21 = static_cast<float>(-std::sin(a));
  layout->m22 = static_cast<float>(std::cos(a));

  if (position != STAMP_POS_TILED) {
    switch (position & STAMP_POS_HMASK) {
      case STAMP_POS_CENTRE: dx += (areaWidth - width) / 2; break;
      case STAMP_POS_RIGHT: dx += areaWidth - width; break;
      default: break;
    }
    switch (position & STAMP_POS_VMASK) {
      case STAMP_POS_MIDDLE: dy += (areaHeight - height) / 2; break;
      case STAMP_POS_BOTTOM: dy += areaHeight - height; break;
      default: break;
    }
    layout->dx = static_cast<float>(dx);
    layout->dy = static_cast<float>(dy);
    return 1;
  }

  layout->dx = static_cast<float>(dx);
  layout->dy = static_cast<float>(dy);
  layout->cellWidth = static_cast<float>(width);
  layout->cellHeight = static_cast<float>(height);
  // A cell of no size (an empty box, or a turn past a right angle that the
  // bounding size does not cover) tiles nothing rather than endlessly.
  if (!(width > 0) || !(height > 0) || !(areaWidth > 0) || !(areaHeight > 0)) return 0;
  const double columns = std::ceil(areaWidth / width);
  const double rows = std::ceil(areaHeight / height);
  layout->columns = static_cast<WORD>(columns > 0xFFFF ? 0xFFFF : columns);
  layout->rows = static_cast<WORD>(rows > 0xFFFF ? 0xFFFF : rows);
  const uint64_t count = static_cast<uint64_t>(layout->columns) * layout->rows;
  return static_cast<int>(count > STAMP_MAX_PLACEMENTS ? STAMP_MAX_PLACEMENTS : count);
}

int UI_StampTransformPoint(const STAMP_LAYOUT* layout, const STAMP_POINT* in, DWORD index, STAMP_POINT* out) {
  if (layout == nullptr || in == nullptr || out == nullptr) return -1;
  const bool tiled = layout->columns != 0 || layout->rows != 0;
  if (tiled ? index >= static_cast<DWORD>(layout->columns) * layout->rows : index != 0) return -1;
  float x = in->x * layout->m11 + in->y * layout->m12 + layout->dx;
  float y = in->x * layout->m21 + in->y * layout->m22 + layout->dy;
  if (tiled) {
    x += layout->cellWidth * static_cast<float>(index % layout->columns);
    y += layout->cellHeight * static_cast<float>(index / layout->columns);
  }
  out->x = x;
  out->y = y;
  return 0;
}

}  // extern "C"
