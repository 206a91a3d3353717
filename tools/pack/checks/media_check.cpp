// The checks of the documents and pictures the wizard shows: the licence and readme (".rtf"
// before ".txt"), splash.bmp (a bitmap of 130 x 300 pixels) and header.ico (an icon).
#include <cstdint>

#include "platform/file.h"
#include "checks/setup_check_parts.h"
#include "text/text.h"

namespace pack {
namespace {

// Returns the first min(size, count) bytes, or "" when the file cannot be opened, is empty or
// cannot be read, so callers see a short result as a wrong format.
std::string ReadHead(const SourceEntry& entry, size_t count) {
  platform::InputFile file;
  std::string bytes;
  if (!file.Open(entry.path)) return bytes;
  const int64_t size = file.Size();
  // A negative size is taken as 0, so nothing is read.
  bytes.resize(size_t(std::min<int64_t>(std::max<int64_t>(size, 0), int64_t(count))));
  if (!bytes.empty() && !file.Read(&bytes[0], uint32_t(bytes.size()))) bytes.clear();
  return bytes;
}

// Little-endian: bytes at..at+width-1, the last shifted in first; 0x28 0x00 0x00 0x00 gives 40.
// The caller must keep at + width within b.size().
uint32_t Little(const std::string& b, size_t at, int width) {
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

void CheckDocument(CheckContext& c, const char* base, const char* page) {
  const SourceEntry* rtf = c.SetupFile(std::string(base) + ".rtf");
  const SourceEntry* txt = c.SetupFile(std::string(base) + ".txt");
  // With both present only the .txt is warned about, since the .rtf is the one shown.
  if (rtf && txt)
    c.findings.Warning(c.Shown(txt->name), 0, std::string("not shown: the wizard shows ") + rtf->name + " instead");
  const SourceEntry* shown = rtf ? rtf : txt;
  if (!shown) {
    // A near miss of the name the wizard looks for.
    for (const SourceEntry& e : c.SetupEntries()) {
      const std::string name = text::Lower(e.name);
      if (std::string(base) == "licence" && text::StartsWith(name, "license."))
        c.findings.Warning(c.Shown(e.name), 0, "the wizard looks for licence.rtf or licence.txt (spelled with c)");
    }
    return;
  }
  if (shown->size == 0) {
    c.findings.Warning(c.Shown(shown->name), 0, std::string("empty: the wizard skips its ") + page + " page");
  } else if (shown == rtf && ReadHead(*rtf, 5) != "{\\rtf") {
    c.findings.Error(c.Shown(rtf->name), 0, "not an RTF document (it does not begin with {\\rtf); name it .txt for plain text");
  }
}

void CheckSplash(CheckContext& c) {
  const SourceEntry* splash = c.SetupFile("splash.bmp");
  if (!splash) return;
  const std::string b = ReadHead(*splash, 26);
  const std::string shown = c.Shown(splash->name);
  // Checks the "BM" mark and the header size at offset 14, at least 12; 26 bytes cover the width
  // and height at 18 and 20 of a core header and at 18 and 22 of the longer ones.
  if (b.size() < 26 || b.compare(0, 2, "BM") != 0 || Little(b, 14, 4) < 12) {
    c.findings.Error(shown, 0, "not a bitmap (BMP) file");
    return;
  }
  // A core header holds 16-bit sizes, the later ones 32-bit (a negative height: top-down rows).
  const bool core = Little(b, 14, 4) == 12;
  // The 16-bit core sizes are read as signed, so a negative height keeps its sign.
  int32_t width = core ? int16_t(Little(b, 18, 2)) : int32_t(Little(b, 18, 4));
  int32_t height = core ? int16_t(Little(b, 20, 2)) : int32_t(Little(b, 22, 4));
  // A top-down bitmap has a negative height; only its size is compared.
  if (height < 0) height = -height;
  if (width != 130 || height != 300)
    c.findings.Warning(shown, 0, std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels; the wizard's picture is 130 x 300 pixels, and others are cut or leave a gap");
}

void CheckHeaderIcon(CheckContext& c) {
  const SourceEntry* icon = c.SetupFile("header.ico");
  if (!icon) return;
  // The 6-byte icon header and at most 64 directory entries of 16 bytes each.
  const std::string b = ReadHead(*icon, 6 + 16 * 64);
  const uint32_t count = b.size() >= 6 ? Little(b, 4, 2) : 0;
  // Reserved word 0, type 1, at least one image; the bytes read must hold min(count, 64) entries
  // and the whole file all count of them. Example count 3: 54 bytes must be read and the file must
  // be at least 54 bytes long.
  if (b.size() < 6 || Little(b, 0, 2) != 0 || Little(b, 2, 2) != 1 || count == 0 || b.size() < 6 + 16 * size_t(std::min(count, 64u)) ||
      icon->size < int64_t(6 + 16 * count)) {
    c.findings.Error(c.Shown(icon->name), 0, "not an icon (ICO) file");
  }
}

}  // namespace

void CheckDocumentsAndPictures(CheckContext& c) {
  // The second argument names the wizard page in the "empty" warning.
  CheckDocument(c, "licence", "licence");
  CheckDocument(c, "readme", "information");
  CheckSplash(c);
  CheckHeaderIcon(c);
}

}  // namespace pack
