// Files of the data folder.
//
// Data names are written as the game's data spells them: backslashes between components and any
// letter case ("font\gb\CHINE16.FON", "CMT\FIG001.NPC"). One resolver turns such a name into a
// real path below the data folder: backslashes become separators and each component is matched
// without regard to case. A name that is absolute, or that would leave the data folder through
// "..", is refused as not found. Every file the system opens goes through these calls.
//
// Writes are whole: the bytes go to a temporary file beside the target, which is then renamed over
// it, so a failed or interrupted write leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace plat {

// The folder all data names are relative to. Until it is set (by SetDataFolder or
// ChooseDataFolder), the environment variable GORSIN_DATA, or the current folder when that is unset.
PLAT_API void SetDataFolder(const std::string& folder);
PLAT_API const std::string& DataFolder();

// Where a data folder was looked for: the folder named by GORSIN_DATA, the current folder, or the
// user's data folder $XDG_DATA_HOME/gorsin.
enum class DataPlace { kVariable, kCurrent, kUserData };
struct LookedAtFolder {
  DataPlace place;
  std::string folder;  // absolute, but for a GORSIN_DATA that names a folder that does not exist
};
struct DataFolderSearch {
  bool found = false;
  std::string folder;                    // the data folder chosen, when found
  std::vector<LookedAtFolder> lookedAt;  // every folder looked at, in order
};

// Chooses the data folder at start, the first of these that holds every file of `gameFiles` (data
// names, found as the resolver finds them: regular files, any letter case):
//   - the folder named by GORSIN_DATA when it is set and not empty; then no other is looked at,
//     the player having named it;
//   - else the current folder;
//   - else $XDG_DATA_HOME/gorsin, where XDG_DATA_HOME defaults to $HOME/.local/share when it is
//     unset, empty or not an absolute path (the home folder taken from the user database when HOME
//     is unset); not looked at when there is no home folder.
// The folder found becomes the data folder; when none holds the files, the data folder is left as
// it was and `found` is false.
PLAT_API DataFolderSearch ChooseDataFolder(const std::vector<std::string>& gameFiles);

// Resolves `name` to the path of an existing regular file. False when there is none (a folder is
// not a file) or the name is refused.
PLAT_API bool ResolveFile(std::string_view name, std::string* path);
// The same below another folder than the data folder (a CD-ROM root, say).
PLAT_API bool ResolveFileIn(const std::string& folder, std::string_view name, std::string* path);
// Resolves `name` to the path of an existing folder.
PLAT_API bool ResolveFolder(std::string_view name, std::string* path);
// Resolves `name` for creating or replacing a file: every folder on the way must exist (matched
// without regard to case); the last component keeps an existing file's spelling, else the name's.
PLAT_API bool ResolveForWrite(std::string_view name, std::string* path);

PLAT_API bool FileExists(std::string_view name);

// No bound on a file's size: for tools and tests reading the files they wrote. A reader of the
// game's data names the largest file its format can hold instead; every caller states its bound.
inline constexpr size_t kAnySize = SIZE_MAX;

// Reads a whole file of at most `limit` bytes. False when it cannot be opened or read, or when it
// is larger than `limit`: the size is looked at before a byte is read, so a huge file costs neither
// time nor memory. `tooLarge`, when given, says whether the size was the reason.
PLAT_API bool ReadWholeFile(std::string_view name, std::vector<uint8_t>* bytes, size_t limit, bool* tooLarge = nullptr);
// Reads the first `count` bytes of a file, or the whole file when it is shorter. False when it
// cannot be opened or read.
PLAT_API bool ReadFileStart(std::string_view name, std::vector<uint8_t>* bytes, size_t count);
// Writes a whole file (temporary file, then rename). False, with the old file intact, on failure.
PLAT_API bool WriteWholeFile(std::string_view name, const void* data, size_t size);
// Removes a file of the data folder. True when no such file is left (also when there was none).
PLAT_API bool RemoveFile(std::string_view name);
// Removes the temporary files that whole writes cut short (a killed process) left in a folder of
// the data folder: names that end in ".part" and six more characters. True when none is left
// (also when the folder does not exist).
PLAT_API bool RemoveTemporaryFiles(std::string_view folder);
// Creates a folder below the data folder (its parent must exist). True when it exists afterwards.
PLAT_API bool MakeFolder(std::string_view name);

// Stream access for readers that read piece by piece, and for logs that append.
// The mode is "rb" for reading or "ab" for appending; the caller closes the stream with fclose.
PLAT_API FILE* OpenStream(std::string_view name, const char* mode);

// A read-only mapping of a whole file. Empty files map to an empty view.
class PLAT_API MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;

  // Maps the file; false when it cannot be opened or mapped, or is larger than `limit` bytes
  // (`tooLarge`, when given, says whether the size was the reason).
  bool Open(std::string_view name, size_t limit, bool* tooLarge = nullptr);
  void Close();
  bool IsOpen() const { return open_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool open_ = false;
};

}  // namespace plat
