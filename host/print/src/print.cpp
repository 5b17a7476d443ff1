// Printing a document through a printer DC and finding its job file.
#include <algorithm>

#include "host/print.h"
#include "plat/registry_admin.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "win/error.h"

namespace host {

namespace {

std::string ErrorText(const std::string& what) {
  const DWORD code = GetLastError();
  // The causes a user can act on are said in words as well.
  const char* cause = code == ERROR_NOT_ENOUGH_MEMORY ? ": not enough memory"
                      : code == ERROR_DISK_FULL      ? ": no space left on the device"
                      : code == ERROR_CANCELLED      ? ": cancelled by the user"
                                                     : "";
  return what + " (error " + std::to_string(code) + cause + ")";
}

// Hundredths of an inch to device pixels.
struct Scale {
  int dpiX, dpiY;
  int X(int v) const { return static_cast<int>(static_cast<long long>(v) * dpiX / 100); }
  int Y(int v) const { return static_cast<int>(static_cast<long long>(v) * dpiY / 100); }
};

// The command's points in device pixels, into `points` (which keeps its
// room from command to command).
const std::vector<POINT>& Points(const Scale& s, const std::vector<int>& n, std::vector<POINT>* points) {
  points->resize(n.size() / 2);
  POINT* out = points->data();
  for (size_t i = 0; i + 1 < n.size(); i += 2) out[i / 2] = POINT{s.X(n[i]), s.Y(n[i + 1])};
  return *points;
}

// The pen, brush and font a page made, deleted when the page is done.
struct PageObjects {
  HDC hdc;
  HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr;
  void Replace(HGDIOBJ* slot, HGDIOBJ object) {
    SelectObject(hdc, object);
    if (*slot) DeleteObject(*slot);
    *slot = object;
  }
  ~PageObjects() {
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    if (pen) DeleteObject(pen);
    if (brush) DeleteObject(brush);
    if (font) DeleteObject(font);
  }
};

// The logical font of a font command at the DC's resolution.
LOGFONTW FontOf(const DocCommand& c, int dpiY) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(c.width, dpiY, 72);
  lf.lfEscapement = c.numbers.empty() ? 0 : c.numbers[0] * 10;
  lf.lfOrientation = lf.lfEscapement;
  lf.lfWeight = (c.style & DOC_FONT_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (c.style & DOC_FONT_ITALIC) ? 1 : 0;
  lf.lfUnderline = (c.style & DOC_FONT_UNDERLINE) ? 1 : 0;
  lf.lfStrikeOut = (c.style & DOC_FONT_STRIKEOUT) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::u16string face = plat::Utf8ToWide(c.text);
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return lf;
}

// A failed drawing or page whose cause was the job file: the write
// failure, said as what it is, in place of what the driver answered.
std::string WriteFailureOr(DWORD job, const std::string& why) {
  DWORD code = 0;
  std::string file;
  if (!plat::spooler::JobWriteFailure(job, &code, &file)) return why;
  if (code == ERROR_DISK_FULL) {
    return "cannot write the job file " + file + ": no space left on the device";
  }
  return "cannot write the job file " + file + " (error " + std::to_string(code) + ")";
}

// The text of a text command as the DC takes it, in *wide (whose room
// stays from line to line): plain ASCII, what text lines mostly are, is
// widened byte by byte.
const std::u16string& WideText(const std::string& text, std::u16string* wide) {
  wide->resize(text.size());
  char16_t* to = &(*wide)[0];
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80) {
      *wide = plat::Utf8ToWide(text);
      return *wide;
    }
    to[i] = b;
  }
  return *wide;
}

}  // namespace

bool DrawPage(HDC hdc, const std::vector<DocCommand>& page, std::string* error) {
  Scale s{std::max(GetDeviceCaps(hdc, LOGPIXELSX), 1), std::max(GetDeviceCaps(hdc, LOGPIXELSY), 1)};
  PageObjects objects{hdc};
  SelectClipRgn(hdc, nullptr);
  SetPolyFillMode(hdc, ALTERNATE);
  // Text starts black, on no background, from its top left corner.
  SetTextColor(hdc, RGB(0, 0, 0));
  SetBkMode(hdc, TRANSPARENT);
  SetTextAlign(hdc, TA_LEFT | TA_TOP);
  std::vector<POINT> points;
  std::u16string wide;
  for (const DocCommand& c : page) {
    const std::vector<int>& n = c.numbers;
    BOOL ok = TRUE;
    switch (c.op) {
      case DocCommand::kPen: {
        HPEN pen = CreatePen(c.style, c.width == 0 ? 0 : std::max(s.X(c.width), 1), c.color);
        ok = pen != nullptr;
        if (ok) objects.Replace(&objects.pen, pen);
        break;
      }
      case DocCommand::kBrush:
        if (c.style == 1) {
          SelectObject(hdc, GetStockObject(NULL_BRUSH));
        } else {
          HBRUSH brush = CreateSolidBrush(c.color);
          ok = brush != nullptr;
          if (ok) objects.Replace(&objects.brush, brush);
        }
        break;
      case DocCommand::kFillMode:
        ok = SetPolyFillMode(hdc, c.style) != 0;
        break;
      case DocCommand::kClip: {
        HRGN region = CreateRectRgn(s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3]));
        ok = region != nullptr && SelectClipRgn(hdc, region) != ERROR;
        if (region) DeleteObject(region);
        break;
      }
      case DocCommand::kClipIntersect:
        ok = IntersectClipRect(hdc, s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3])) != ERROR;
        break;
      case DocCommand::kClipNone:
        ok = SelectClipRgn(hdc, nullptr) != ERROR;
        break;
      case DocCommand::kMove:
        ok = MoveToEx(hdc, s.X(n[0]), s.Y(n[1]), nullptr);
        break;
      case DocCommand::kLine:
        ok = LineTo(hdc, s.X(n[0]), s.Y(n[1]));
        break;
      case DocCommand::kRect:
        ok = Rectangle(hdc, s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3]));
        break;
      case DocCommand::kEllipse:
        ok = Ellipse(hdc, s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3]));
        break;
      case DocCommand::kPolygon: {
        const std::vector<POINT>& p = Points(s, n, &points);
        ok = Polygon(hdc, p.data(), static_cast<int>(p.size()));
        break;
      }
      case DocCommand::kPolyline: {
        const std::vector<POINT>& p = Points(s, n, &points);
        ok = Polyline(hdc, p.data(), static_cast<int>(p.size()));
        break;
      }
      case DocCommand::kBezier: {
        const std::vector<POINT>& p = Points(s, n, &points);
        ok = PolyBezier(hdc, p.data(), static_cast<DWORD>(p.size()));
        break;
      }
      case DocCommand::kImage: {
        const RECT r{s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3])};
        // Without a size the picture has one source pixel for every four
        // device pixels each way, at most as many as a size may ask for.
        constexpr int kLargest = 8192;
        const int w = n.size() == 6 ? n[4] : std::min(std::max<int>(std::abs(r.right - r.left) / 4, 1), kLargest);
        const int h = n.size() == 6 ? n[5] : std::min(std::max<int>(std::abs(r.bottom - r.top) / 4, 1), kLargest);
        ok = DrawGeneratedImage(hdc, c.style, r, w, h);
        break;
      }
      case DocCommand::kMask:
        ok = DrawMask(hdc, RECT{s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3])});
        break;
      case DocCommand::kPattern:
        ok = DrawPatternFill(hdc, RECT{s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3])}, c.color, c.color2);
        break;
      case DocCommand::kHatch:
        ok = DrawHatchFill(hdc, RECT{s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3])}, c.style, c.color);
        break;
      case DocCommand::kFont: {
        const LOGFONTW lf = FontOf(c, s.dpiY);
        HFONT font = CreateFontIndirectW(&lf);
        ok = font != nullptr;
        if (ok) objects.Replace(&objects.font, font);
        break;
      }
      case DocCommand::kTextColor:
        ok = SetTextColor(hdc, c.color) != CLR_INVALID;
        break;
      case DocCommand::kTextBack:
        ok = SetBkMode(hdc, c.style == 1 ? TRANSPARENT : OPAQUE) != 0 &&
             (c.style == 1 || SetBkColor(hdc, c.color) != CLR_INVALID);
        break;
      case DocCommand::kAlign:
        ok = SetTextAlign(hdc, static_cast<UINT>(c.style)) != GDI_ERROR;
        break;
      case DocCommand::kText: {
        const std::u16string& text = WideText(c.text, &wide);
        ok = TextOutW(hdc, s.X(n[0]), s.Y(n[1]), text.data(), static_cast<int>(text.size()));
        break;
      }
      case DocCommand::kTextBox: {
        const std::u16string& text = WideText(c.text, &wide);
        RECT r{s.X(n[0]), s.Y(n[1]), s.X(n[2]), s.Y(n[3])};
        ok = text.empty() || DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &r,
                                       static_cast<UINT>(c.style)) != 0;
        break;
      }
    }
    if (!ok) {
      if (error) *error = ErrorText("line " + std::to_string(c.line) + ": the driver refused the drawing");
      return false;
    }
  }
  return true;
}

namespace {

// The driver's private escape that takes the special-pages settings.
constexpr int kSetSpecialPagesEscape = 0x5032;

// Prints the pages `next` gives (false at the end, or with *why set for a
// fault of the document) under the settings.
template <typename NextPage>
bool PrintPages(const std::string& printer, const PrintSettings& printSettings, const std::string& docName,
                NextPage next, PrintResult* result, std::string* error) {
  UsePrinterDevices();
  const std::u16string name = plat::Utf8ToWide(printer);
  // Without a device mode of its own and without settings to change, the
  // print leaves the choice to the DC: the user's default settings.
  std::vector<BYTE> devmode;
  if (!printSettings.Empty()) {
    if (!BuildPrintDevmode(printer, printSettings, &devmode, error)) return false;
  } else {
    devmode.assign(printSettings.devmode.begin(), printSettings.devmode.end());
  }
  const DEVMODEW* settings = devmode.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(devmode.data());
  HDC hdc = CreateDCW(u"WINSPOOL", name.c_str(), nullptr, settings);
  if (hdc == nullptr) {
    if (error) *error = ErrorText("cannot open a printer DC for " + printer);
    return false;
  }
  // Special pages go to the driver as the user-interface library hands
  // over the sheet's special-pages settings at the document's start.
  const std::vector<uint8_t> specialPages = SpecialPagesBlob(printSettings);
  if (!specialPages.empty() &&
      ExtEscape(hdc, kSetSpecialPagesEscape, static_cast<int>(specialPages.size()),
                reinterpret_cast<LPCSTR>(specialPages.data()), 0, nullptr) <= 0) {
    if (error) *error = ErrorText("the driver refuses the special pages");
    DeleteDC(hdc);
    return false;
  }
  const std::u16string title = plat::Utf8ToWide(docName);
  DOCINFOW info{sizeof(DOCINFOW), title.c_str(), nullptr, nullptr, 0};
  const int job = StartDocW(hdc, &info);
  if (job <= 0) {
    if (error) *error = ErrorText("the document cannot be started");
    DeleteDC(hdc);
    return false;
  }
  const std::vector<DocCommand>* page = nullptr;
  for (size_t i = 0;; ++i) {
    std::string why;
    if (!next(&page, &why)) {
      if (why.empty()) break;
      // The document's own fault: no partial job is left.
      if (error) *error = why;
      AbortDoc(hdc);
      DeleteDC(hdc);
      return false;
    }
    const std::string where = "page " + std::to_string(i + 1) + ": ";
    if (StartPage(hdc) <= 0) {
      why = ErrorText("the page cannot be started");
    } else if (!DrawPage(hdc, *page, &why)) {
      // why is set
    } else if (EndPage(hdc) <= 0) {
      why = ErrorText("the page cannot be sent");
    } else {
      continue;
    }
    if (error) *error = where + WriteFailureOr(static_cast<DWORD>(job), why);
    AbortDoc(hdc);
    DeleteDC(hdc);
    return false;
  }
  // The finished record and its deletion reach the registry in one write.
  plat::reg::ChangeBatch batch;
  if (EndDoc(hdc) <= 0) {
    if (error) *error = WriteFailureOr(static_cast<DWORD>(job), ErrorText("the document cannot be ended"));
    DeleteDC(hdc);
    return false;
  }
  DeleteDC(hdc);
  plat::spooler::JobFile file;
  if (plat::spooler::FindJobFile(name, static_cast<DWORD>(job), &file)) {
    if (result) {
      result->jobId = file.id;
      result->jobFile = file.path;
      result->pages = file.pages;
      result->bytes = file.bytes;
    }
    // The job file is the print's output; the spooler's record of the job
    // goes, as a spooler deletes a job once it is printed, so that later
    // prints do not pay for the history.
    plat::spooler::ReleasePrintedJob(file.id);
    return true;
  }
  if (error) *error = "the spooler has no job " + std::to_string(job);
  return false;
}

}  // namespace

bool PrintDocument(const std::string& printer, const Document& document, const std::string& docName,
                   PrintResult* result, std::string* error) {
  size_t at = 0;
  auto next = [&](const std::vector<DocCommand>** page, std::string*) {
    if (at == document.pages.size()) return false;
    *page = &document.pages[at++];
    return true;
  };
  return PrintPages(printer, document.settings, docName, next, result, error);
}

bool PrintDocumentPages(const std::string& printer, DocumentReader* reader, const std::string& docName,
                        PrintResult* result, std::string* error) {
  std::vector<DocCommand> commands;
  auto next = [&](const std::vector<DocCommand>** page, std::string* why) {
    if (!reader->NextPage(&commands, why)) return false;
    *page = &commands;
    return true;
  };
  return PrintPages(printer, reader->Header().settings, docName, next, result, error);
}

}  // namespace host
