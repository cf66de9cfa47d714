// The program's data folder, chosen before anything else reads a file.
#include "gorsin/data_folder.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "platform/dialog.h"

namespace {

// A folder's name in GB2312, the box's encoding; a name that is not UTF-8 is kept byte for byte
// where it is ASCII.
std::string FolderNameForBox(const std::string& name) {
  std::string out;
  iconv_t cd = iconv_open("GB2312", "UTF-8");
  // Without a converter each non-ASCII byte turns into its own '?', so a three-byte character
  // gives three marks here but only one in the loop below.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (char c : name) out.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
    return out;
  }
  // iconv moves a non-const source pointer through the text, so it works on a copy and the
  // caller's name stays whole.
  std::string in = name;
  char* src = in.data();
  size_t srcLeft = in.size();
  // GB2312 needs at most two bytes a character, so this room suffices; should iconv still report
  // E2BIG, the loop carries on with the buffer emptied.
  std::vector<char> buffer(in.size() * 2 + 4);
  while (srcLeft > 0) {
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Taken over before the error check, because iconv may have converted a good stretch of text
    // before it stopped.
    out.append(buffer.data(), dst);
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      out.push_back('?');  // a character GB2312 lacks, or a byte that is not UTF-8
      // Steps over the failing byte and the continuation bytes (10xxxxxx) after it, so one
      // character leaves one '?': for E2 82 AC this step skips E2 and the loop skips 82 and AC.
      ++src;
      --srcLeft;
      while (srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80) {
        ++src;
        --srcLeft;
      }
    }
  }
  iconv_close(cd);
  return out;
}

std::string PlaceName(plat::DataPlace place) {
  switch (place) {
    case plat::DataPlace::kVariable: return " (GORSIN_DATA)";
    case plat::DataPlace::kCurrent: return " (the current folder)";
    case plat::DataPlace::kUserData: return " (the user's data folder)";
  }
  return "";
}

}  // namespace

std::string fnNoDataFolderText(const plat::DataFolderSearch& search) {
  std::string text = "The game's data was not found. Folders looked at:\n";
  std::string userData;
  for (const plat::LookedAtFolder& looked : search.lookedAt) {
    text += FolderNameForBox(looked.folder) + PlaceName(looked.place) + "\n";
    if (looked.place == plat::DataPlace::kUserData) userData = FolderNameForBox(looked.folder);
  }
  // When the folder from GORSIN_DATA was the only one looked at, the advice is about that
  // variable; otherwise the user's data folder is named if the search included it.
  if (search.lookedAt.size() == 1 && search.lookedAt[0].place == plat::DataPlace::kVariable) {
    text +=
        "Set GORSIN_DATA to the folder that holds the game's data, or unset it to play from the current "
        "folder or the user's data folder.";
  } else if (!userData.empty()) {
    text += "Put the game's data in " + userData +
            ", start gorsin in the folder that holds it, or name that folder in GORSIN_DATA.";
  } else {
    text += "Start gorsin in the folder that holds the game's data, or name that folder in GORSIN_DATA.";
  }
  return text;
}

bool fnChooseDataFolder() {
  static const std::vector<std::string> kGameFiles = {
      "font\\gb\\ASCII24.FON", "font\\gb\\ASC15.FON", "font\\gb\\CHINE24.FON",
      "font\\gb\\CHINE16.FON", "system.ini",          "object.ini"};
  const plat::DataFolderSearch search = plat::ChooseDataFolder(kGameFiles);
  if (search.found) return true;
  plat::ShowMessageBox(0, fnNoDataFolderText(search).c_str(), "ERROR", plat::BoxButtons::kOk, plat::BoxIcon::kStop,
                       true);
  return false;
}
