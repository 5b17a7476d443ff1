// The image settings preview: the sample page is loaded with its colour
// table adjusted by the current settings, on every refresh.
#include <vector>

#include "controls/document_controls.h"
#include "win/module.h"
#include "win/window.h"

namespace Qzpf {

namespace {

class DataReader : public ImageSettingsReader {
 public:
  explicit DataReader(IDataMgr* data) : data_(data) {}
  int32_t Integer(const char* feature) override {
    int32_t value = 0;
    if (!data_ || data_->GetOptionInt(feature, &value) != S_OK) value = 0;
    return value;
  }
  std::string Option(const char* feature) override {
    NString option;
    if (!data_ || data_->GetOption(feature, &option) != S_OK) option.clear();
    return option;
  }

 private:
  IDataMgr* data_;
};

}  // namespace

HGDIOBJ CBitmapCtrl_ImageSettingsPreview::LoadBitmap(HMODULE module, uint32_t id) {
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_BITMAP);
  if (!resource) return nullptr;
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
  if (!bytes) return nullptr;
  DataReader reader(data_);
  std::vector<uint32_t> pixels;
  int32_t width = 0, rows = 0;
  if (!AdjustedPreviewPixels(bytes, SizeofResource(module, resource), &reader, &pixels, &width, &rows)) {
    // Any other picture shows as stored.
    return CBitmapCtrl::LoadBitmap(module, id);
  }
  // The screen here keeps 32-bit pixels: the picture becomes a bitmap of
  // the screen's kind, each pixel through the adjusted colour table.
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = width;
  header.bmiHeader.biHeight = -rows;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HGDIOBJ bitmap = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
  return bitmap;
}

}  // namespace Qzpf
