// The pclxlinspect command.
#include "xlinspect/cli.h"

#include <algorithm>
#include <cstdio>

#include "xlinspect/fonts.h"
#include "xlinspect/inspect.h"
#include "xlinspect/placement.h"

namespace xlinspect {

namespace {

std::string Hex32(uint32_t v) {
  char text[11];
  std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(v));
  return text;
}

void PrintFontHeader(const FontHeader& h, std::ostream& out) {
  out << "FONT \"" << h.font_name << "\" format=" << int(h.format) << " orientation=" << int(h.orientation)
      << " symbolset=" << h.symbol_set << " technology=" << int(h.technology) << " variety=" << int(h.variety)
      << " characters=" << h.characters << " pieces=" << h.pieces << " bytes=" << h.size << "\n";
  for (const FontSegment& s : h.segments) {
    out << "  SEGMENT " << s.name << " bytes=" << s.data.size();
    if (s.name == "GT") {
      out << " version=" << Hex32(s.version) << " tables=" << s.num_tables << " searchrange=" << s.search_range
          << " entryselector=" << s.entry_selector << " rangeshift=" << s.range_shift << "\n";
      for (const TrueTypeSlot& t : s.slots) {
        if (t.zero) {
          out << "    TABLE zero\n";
          continue;
        }
        out << "    TABLE " << t.tag << " offset=" << t.offset << " length=" << t.length
            << " checksum=" << Hex32(t.checksum) << (t.checksum_ok ? " ok" : " WRONG") << "\n";
      }
    } else if (s.name == "BR") {
      out << " resolution=" << s.x_resolution << "x" << s.y_resolution << "\n";
    } else {
      out << "\n";
    }
  }
}

void PrintChar(const CharDownload& c, std::ostream& out) {
  out << "CHAR \"" << c.font_name << "\" code=" << c.code;
  const CharData& d = c.data;
  if (d.format == 0) {
    out << " bitmap left=" << d.left << " top=" << d.top << " width=" << d.width << " height=" << d.height << "\n";
    return;
  }
  out << " truetype class=" << int(d.char_class) << " glyph=" << d.glyph_id << " bytes=" << d.glyph.size();
  if (d.char_class == 1) out << " lsb=" << d.left_side_bearing << " advance=" << d.advance;
  out << "\n";
}

// The downloaded fonts of the job's own stream, decoded: each header with
// its segments (and TrueType directory), then each character.
bool PrintFonts(const std::vector<Item>& items, std::ostream& out, Error* error) {
  std::vector<FontHeader> headers;
  const bool headersOk = FontHeaders(items, &headers, error);
  for (const FontHeader& h : headers) PrintFontHeader(h, out);
  if (!headersOk) return false;
  std::vector<CharDownload> chars;
  const bool charsOk = CharDownloads(items, &chars, error);
  for (const CharDownload& c : chars) PrintChar(c, out);
  return charsOk;
}

// A job that was cut short still parses when the cut fell between two
// operators or lines: it is incomplete when a PCL XL session begun in it
// has no EndSession, a PJL job begun in it ("@PJL JOB") no "@PJL EOJ", or
// a job that opens with an exit sequence no closing one.
// False with the fault, at the end of the job, in *error.
bool Complete(const std::vector<Item>& items, Error* error) {
  size_t end = 0;
  int sessions = 0, pjlJobs = 0;
  for (const Item& item : items) {
    end = std::max(end, item.offset + item.size);
    if (item.IsOperator("BeginSession")) ++sessions;
    if (item.IsOperator("EndSession") && sessions > 0) --sessions;
    if (item.kind == ItemKind::kPjl) {
      std::string command = item.text.substr(4);
      command.erase(0, command.find_first_not_of(" \t"));
      const std::string word = command.substr(0, command.find_first_of(" \t\r"));
      if (word == "JOB") ++pjlJobs;
      if (word == "EOJ" && pjlJobs > 0) --pjlJobs;
    }
  }
  if (sessions > 0) {
    *error = Error{end, "the job ends inside its PCL XL session (no EndSession)"};
    return false;
  }
  if (pjlJobs > 0) {
    *error = Error{end, "the job ends before its PJL job does (no @PJL EOJ)"};
    return false;
  }
  // A job that opens with an exit sequence (a PJL job) has its PJL header,
  // then its stream, an exit sequence after the stream, and last its PJL
  // end: an "@PJL EOJ" line (or "@EOJO") or an exit sequence. Anything
  // less was cut in its header or before its end.
  if (!items.empty() && items.front().kind == ItemKind::kUel) {
    bool stream = false, exitAfterStream = false;
    for (const Item& item : items) {
      if (item.kind == ItemKind::kStreamHeader) {
        stream = true;
        exitAfterStream = false;
      }
      if (item.kind == ItemKind::kUel && stream) exitAfterStream = true;
    }
    const Item& last = items.back();
    const bool endLine = (last.kind == ItemKind::kPjl || last.kind == ItemKind::kText) && last.line_end &&
                         (last.text.compare(0, 8, "@PJL EOJ") == 0 || last.text.compare(0, 5, "@EOJO") == 0);
    if (!stream) {
      *error = Error{end, "the job ends inside its PJL header (no PCL XL stream follows it)"};
      return false;
    }
    if (!exitAfterStream) {
      *error = Error{end, "the job ends after its PCL XL session, before its PJL end (no exit sequence)"};
      return false;
    }
    if (!endLine && last.kind != ItemKind::kUel) {
      *error = Error{end, "the job ends before its PJL end (no @PJL EOJ)"};
      return false;
    }
  }
  return true;
}

}  // namespace

int RunInspectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  FormatOptions options;
  std::string path;
  bool usage = false;
  bool fonts = false;
  bool placement = false;
  for (const std::string& arg : args) {
    if (arg == "--offsets" || arg == "-o") {
      options.offsets = true;
    } else if (arg == "--fonts" || arg == "-f") {
      fonts = true;
    } else if (arg == "--placement" || arg == "-p") {
      placement = true;
    } else if (arg == "--help" || arg == "-h") {
      out << "usage: pclxlinspect [--offsets] [--fonts] [--placement] JOBFILE\n";
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      usage = true;
    } else if (path.empty()) {
      path = arg;
    } else {
      usage = true;
    }
  }
  if (usage || path.empty()) {
    err << "usage: pclxlinspect [--offsets] [--fonts] [--placement] JOBFILE\n";
    return 2;
  }
  std::vector<Item> items;
  Error error;
  const bool ok = ParseFile(path, &items, &error);
  if (placement) {
    // Where each page's drawing lands, in place of the listing.
    std::vector<PagePlacement> pages;
    const bool placed = PagePlacements(items, &pages, &error);
    out << FormatPlacements(pages);
    out.flush();
    if (!ok || !placed) {
      err << "pclxlinspect: " << path << ": " << FormatError(error) << "\n";
      return 1;
    }
    return 0;
  }
  out << Format(items, options);
  out.flush();
  if (!ok) {
    err << "pclxlinspect: " << path << ": " << FormatError(error) << "\n";
    return 1;
  }
  // Each stream the job defines, with its own operators indented below it.
  std::vector<StreamDefinition> streams;
  if (!StreamDefinitions(items, &streams, &error)) {
    err << "pclxlinspect: " << path << ": " << FormatError(error) << "\n";
    return 1;
  }
  for (const StreamDefinition& stream : streams) {
    out << "STREAM \"" << stream.name << "\" bytes=" << stream.bytes.size() << "\n";
    std::vector<Item> inner;
    const bool read = Parse(stream.bytes, &inner, &error);
    FormatOptions nested = options;
    nested.offsets = false;
    for (const Item& item : inner) out << "  " << FormatItem(item, nested) << "\n";
    out.flush();
    if (!read) {
      err << "pclxlinspect: " << path << ": stream \"" << stream.name << "\": " << FormatError(error) << "\n";
      return 1;
    }
  }
  if (fonts) {
    const bool decoded = PrintFonts(items, out, &error);
    out.flush();
    if (!decoded) {
      err << "pclxlinspect: " << path << ": fonts: " << FormatError(error) << "\n";
      return 1;
    }
  }
  if (!Complete(items, &error)) {
    err << "pclxlinspect: " << path << ": " << FormatError(error) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace xlinspect
