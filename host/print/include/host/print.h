// Printing a document on a printer of the driver, as a program does: a
// printer DC (win/wingdi.h) over the printer's graphics driver, a
// document, its pages and figures, and the finished job file.
//
// The document is a small text description of pages of shapes
// (samples/documents/README.md gives the format): one command a line,
// coordinates in hundredths of an inch from the top left of the printable
// area, scaled to the device's resolution when drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win/wingdi.h"

namespace host {

// Makes CreateDCW open printers through the graphics engine stand-in
// (host/engine.h): the driver named by the spooler, its PDEV with the
// printer's default device mode, and its surface. Idempotent.
void UsePrinterDevices();

// One drawing command of a page.
struct DocCommand {
  enum Op { kPen, kBrush, kFillMode, kClip, kClipIntersect, kClipNone, kMove, kLine, kRect, kEllipse, kPolygon,
            kPolyline, kBezier, kImage, kMask, kPattern, kHatch, kFont, kTextColor, kTextBack, kAlign, kText,
            kTextBox } op;
  int style = 0;               // pen: PS_*; brush: 1 for none; fill mode: ALTERNATE/WINDING;
                               // image: DOC_IMAGE_*; hatch: HS_*; font: DOC_FONT_*; textback: 1 for none;
                               // align: TA_*; textbox: DT_*
  int width = 0;               // pen width, hundredths of an inch; font: size in points
  COLORREF color = 0;
  COLORREF color2 = 0;         // pattern: the second colour
  std::vector<int> numbers;    // coordinates, hundredths of an inch; font: the angle in degrees
  std::string text;            // text and textbox: the text (UTF-8); font: the face name
  int line = 0;                // line in the document, for messages
};

// Styles of the font command.
#define DOC_FONT_BOLD 1
#define DOC_FONT_ITALIC 2
#define DOC_FONT_UNDERLINE 4
#define DOC_FONT_STRIKEOUT 8

// Generated images of the image command.
#define DOC_IMAGE_GRADIENT 0   // 24-bit colour gradient
#define DOC_IMAGE_PHOTO 1      // 24-bit photograph-like picture
#define DOC_IMAGE_GREY 2       // 8-bit grey ramp through a palette

// Draws a generated picture (DOC_IMAGE_*) of width x height source pixels
// into the device rectangle with StretchDIBits.
bool DrawGeneratedImage(HDC hdc, int kind, const RECT& rect, int width, int height);
// A one-bit mask (rings of black and white) drawn with the brush through
// it (ROP 0xB8: the brush where the mask is black), at one source pixel a
// device pixel.
bool DrawMask(HDC hdc, const RECT& rect);
// The rectangle filled with an 8x8 two-colour checker pattern brush.
bool DrawPatternFill(HDC hdc, const RECT& rect, COLORREF first, COLORREF second);
// The rectangle filled with a hatch brush of the style and colour.
bool DrawHatchFill(HDC hdc, const RECT& rect, int style, COLORREF color);

// Print settings of a document: values of the driver's settings by feature
// ID, and the page orientation of the device mode's public part.
struct PrintSettings {
  std::vector<std::pair<uint16_t, int32_t>> features;  // in the order given; a later one wins
  int orientation = 0;         // 0 the printer's, 1 portrait, 2 landscape
  // Special pages (covers, inserts, exception pages): their records in
  // the special-pages settings' stored form, without header and end byte.
  std::vector<uint8_t> specialPages;
  // The application's own device mode (as DocumentProperties returned it
  // and the application kept it); empty: the print uses the user's default
  // settings of the printer.
  std::vector<uint8_t> devmode;
  // Whether the device mode changes (special pages travel beside it).
  bool Empty() const { return features.empty() && orientation == 0; }
};

// A special-pages setting (cover-front, cover-back, insert, exception;
// samples/documents/README.md gives their values) added to `settings`.
// False with the reason in *why when `name` is one of them and the value
// is wrong; false with *why empty when `name` is none of them.
bool ParseSpecialPagesSetting(const std::string& name, const std::string& value, PrintSettings* settings,
                              std::string* why);
// The stored form of the settings' special pages (4-byte header, records,
// end byte), or nothing without special pages.
std::vector<uint8_t> SpecialPagesBlob(const PrintSettings& settings);

// One setting NAME=VALUE (samples/documents/README.md lists the names:
// nup, order, borders, booklet, booklet-binding, binding, margin,
// outer-margin, creep, creep-offset, orientation) added to `settings`.
// False with the reason in *why for an unknown name or value.
bool ParsePrintSetting(const std::string& text, PrintSettings* settings, std::string* why);

// The user's default device mode of the printer as the driver's
// user-interface library gives it to an application that brings none
// (DrvDocumentProperties without an input): 1 with it, 0 when the driver
// has no user-interface library, -1 with a message on failure.
int UserDefaultDevmode(const std::string& printer, std::vector<BYTE>* devmode, std::string* error);

// The device mode for a DC with the settings applied: the settings'
// application device mode, else the user's default (the model's defaults
// in the engine's form when the driver has no user-interface library).
// False with a message when the printer cannot be opened, a setting is not
// one the device mode carries or the driver refuses a value.
bool BuildPrintDevmode(const std::string& printer, const PrintSettings& settings, std::vector<BYTE>* devmode,
                       std::string* error);

struct Document {
  std::string title;           // "title" line; empty: the file name
  std::vector<std::vector<DocCommand>> pages;
  PrintSettings settings;      // "settings" lines
};

// Reads a document's text. False with "line N: ..." in *error.
bool ParseDocument(const std::string& text, Document* document, std::string* error);
bool LoadDocument(const std::string& path, Document* document, std::string* error);

enum class LineKind;

// A document read in one pass, page by page, so that what it holds in
// memory does not grow with its length. Open reads the lines before the
// first page (title and settings); NextPage gives one page's commands at a
// time. The checks and messages are ParseDocument's ("line N: ..."); a
// title or settings line after the first page is refused, since the job
// has begun without it.
class DocumentReader {
 public:
  DocumentReader();
  ~DocumentReader();
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  // Opens the file and reads up to its first page. False with
  // "cannot read the document: ..." or "line N: ..." in *error, and for a
  // document without a page.
  bool Open(const std::string& path, std::string* error);
  // The title and settings the document gave before its first page.
  const Document& Header() const { return header_; }
  Document& Header() { return header_; }
  // The next page's commands: true with them (an empty page too), false at
  // the end of the document (*error empty) or for a bad line (*error set).
  bool NextPage(std::vector<DocCommand>* page, std::string* error);

 private:
  bool NextLine(LineKind* kind, DocCommand* command, std::string* error);

  int fd_ = -1;
  Document header_;
  int number_ = 0;        // lines read
  bool pending_ = false;  // a page line was read whose commands follow
  bool ended_ = false;
  char buffer_[65536];
  size_t at_ = 0, length_ = 0;
  size_t read_ = 0;
  std::string line_;
  std::vector<std::string_view> words_;  // into line_
};

// Draws one page's commands on the DC (a page must be open). The DC starts
// every page with a black 1-pixel pen, a white brush, no clipping.
bool DrawPage(HDC hdc, const std::vector<DocCommand>& page, std::string* error);

struct PrintResult {
  uint32_t jobId = 0;
  std::string jobFile;         // host path of the finished job file
  uint32_t pages = 0;          // pages the spooler counted
  uint64_t bytes = 0;
};

// Prints `document` on `printer` under `docName`, with the printer's
// device mode changed by the document's settings when it has any:
// CreateDCW, StartDocW,
// a StartPage/EndPage pair per page, EndDoc, DeleteDC, then finds the job
// file and deletes the printed job from the spooler (the job file stays:
// it is the output). False with a message on any failure; a failed job is
// aborted, so no partial job file is left.
bool PrintDocument(const std::string& printer, const Document& document, const std::string& docName,
                   PrintResult* result, std::string* error);
// The same for a document read page by page: `reader` is open, and its
// header's settings apply. A bad line met on the way aborts the job.
bool PrintDocumentPages(const std::string& printer, DocumentReader* reader, const std::string& docName,
                        PrintResult* result, std::string* error);

}  // namespace host
