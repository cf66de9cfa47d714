// Data names to paths, whole-file writes, streams and mappings.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"

namespace plat {
namespace {

// Never destroyed: a library's static destructor may still write its log at exit, after the
// static objects of this file would be gone.
std::string& Folder() {
  // The variable is read on first use only; after that SetDataFolder alone changes the folder.
  static std::string* folder = [] {
    const char* env = std::getenv("GORSIN_DATA");
    return new std::string(env && *env ? env : ".");
  }();
  return *folder;
}

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Splits a data name into its components; false for names that are absolute or climb out.
bool SplitName(std::string_view name, std::vector<std::string>* parts) {
  if (name.empty()) return false;
  if (name[0] == '\\' || name[0] == '/') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  std::string part;
  // Ends one component. Empty ones and "." are dropped, so "Maps\\.\\\\a.dat" gives Maps and
  // a.dat; ".." is refused wherever it stands, even in "a/../b".
  auto flush = [&]() -> bool {
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts->push_back(part);
    part.clear();
    return true;
  };
  for (char c : name) {
    // A zero byte would cut the path short in the C calls that receive it later.
    if (c == '\0') return false;
    if (c == '\\' || c == '/') {
      if (!flush()) return false;
    } else {
      part.push_back(c);
    }
  }
  if (!flush()) return false;
  // A name such as "." leaves no components and is refused, so the base folder itself cannot be
  // named.
  return !parts->empty();
}

// Finds `part` in folder `dir`: the exact spelling first, then any spelling that differs only in
// letter case. Returns the spelling found on disk.
bool FindEntry(const std::string& dir, const std::string& part, std::string* found) {
  struct stat st;
  std::string exact = dir + "/" + part;
  // lstat does not follow links, so a dangling link is found here and turned down by the stat in
  // Resolve.
  if (lstat(exact.c_str(), &st) == 0) {
    *found = part;
    return true;
  }
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  bool ok = false;
  // When several entries differ only in case, the first one the folder listing returns wins.
  while (dirent* e = readdir(d)) {
    if (SameIgnoringCase(e->d_name, part)) {
      *found = e->d_name;
      ok = true;
      break;
    }
  }
  closedir(d);
  return ok;
}

// What the last component must be: an existing regular file, an existing folder, or for kWrite a
// regular file that may still be missing.
enum class Want { kFile, kFolder, kWrite };

// Walks the name one component at a time, taking the spelling on disk at each step: with base "."
// and a file Maps/a.dat, the name "maps\\A.DAT" gives "./Maps/a.dat". `*path` is written only on
// success.
bool Resolve(const std::string& base, std::string_view name, Want want, std::string* path) {
  std::vector<std::string> parts;
  if (!SplitName(name, &parts)) return false;
  std::string dir = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::string found;
    if (!FindEntry(dir, parts[i], &found)) {
      // Only the last component may be missing, and it keeps the caller's spelling. Missing parent
      // folders are an error; they are not created.
      if (last && want == Want::kWrite) {
        *path = dir + "/" + parts[i];
        return true;
      }
      return false;
    }
    dir += "/" + found;
    struct stat st;
    // stat follows links, so a link counts as whatever it points to.
    if (stat(dir.c_str(), &st) != 0) return false;
    if (!last && !S_ISDIR(st.st_mode)) return false;
    if (last) {
      if (want == Want::kFolder && !S_ISDIR(st.st_mode)) return false;
      // This holds for kWrite too: an existing folder or device of that name is refused as a
      // target.
      if (want != Want::kFolder && !S_ISREG(st.st_mode)) return false;
    }
  }
  *path = dir;
  return true;
}

}  // namespace

void SetDataFolder(const std::string& folder) { Folder() = folder.empty() ? "." : folder; }
const std::string& DataFolder() { return Folder(); }

namespace {

// Unset and empty variables both come back as an empty string, so callers need only test empty().
std::string NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  // A path too long for the buffer gives ERANGE and the buffer doubles; once it is past 1 MiB, or
  // on another error, "." stands in.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// $XDG_DATA_HOME/gorsin, or $HOME/.local/share/gorsin; empty when there is no home folder.
std::string UserDataFolder() {
  std::string base = NonEmptyVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is treated as unset, so the result does not depend on the current
  // folder.
  if (base.empty() || base[0] != '/') {
    std::string home = NonEmptyVariable("HOME");
    if (home.empty()) {
      std::vector<char> buffer(16384);
      passwd entry{};
      passwd* found = nullptr;
      if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        // pw_dir points into `buffer`, so it is copied before the buffer goes out of scope.
        home = found->pw_dir;
      }
    }
    if (home.empty()) return "";
    base = home + "/.local/share";
  }
  return base + "/gorsin";
}

// Tests a candidate through Resolve with its own base, so Folder() is not touched. With an empty
// list of names any folder passes.
bool HoldsFiles(const std::string& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string path;
    if (!Resolve(folder, name, Want::kFile, &path) || access(path.c_str(), R_OK) != 0) return false;
  }
  return true;
}

}  // namespace

DataFolderSearch ChooseDataFolder(const std::vector<std::string>& gameFiles) {
  DataFolderSearch search;
  const std::string named = NonEmptyVariable("GORSIN_DATA");
  // A folder named by the variable is the sole candidate: if it lacks the files, the current and
  // user folders are not tried.
  if (!named.empty()) {
    char* real = realpath(named.c_str(), nullptr);
    // realpath fails for a folder that does not exist; the name as given is then listed, so the
    // caller can still see what was looked at.
    search.lookedAt.push_back({DataPlace::kVariable, real ? real : named});
    std::free(real);
  } else {
    search.lookedAt.push_back({DataPlace::kCurrent, CurrentFolder()});
    const std::string user = UserDataFolder();
    if (!user.empty()) search.lookedAt.push_back({DataPlace::kUserData, user});
  }
  // The first candidate holding every file wins and becomes the data folder. If none does, the
  // data folder stays as it was.
  for (const LookedAtFolder& candidate : search.lookedAt) {
    if (HoldsFiles(candidate.folder, gameFiles)) {
      search.found = true;
      search.folder = candidate.folder;
      SetDataFolder(candidate.folder);
      break;
    }
  }
  return search;
}

bool ResolveFile(std::string_view name, std::string* path) { return Resolve(Folder(), name, Want::kFile, path); }
bool ResolveFileIn(const std::string& folder, std::string_view name, std::string* path) {
  return Resolve(folder, name, Want::kFile, path);
}
bool ResolveFolder(std::string_view name, std::string* path) { return Resolve(Folder(), name, Want::kFolder, path); }
bool ResolveForWrite(std::string_view name, std::string* path) { return Resolve(Folder(), name, Want::kWrite, path); }

// A folder of that name gives false, since ResolveFile accepts regular files only.
bool FileExists(std::string_view name) {
  std::string path;
  return ResolveFile(name, &path);
}

namespace {

// Reads up to `count` bytes of the open file `fd` into `bytes` (fewer when the file ends first).
bool ReadUpTo(int fd, size_t count, std::vector<uint8_t>* bytes) {
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  while (data.size() < count) {
    // Never asks for more than is left: a count of 70000 over a long file reads at most 65536
    // bytes, then the remaining 4464.
    const size_t want = count - data.size() < sizeof chunk ? count - data.size() : sizeof chunk;
    ssize_t n = read(fd, chunk, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    data.insert(data.end(), chunk, chunk + n);
  }
  // The result is handed over only at the end, so a read error leaves the caller's vector
  // unchanged.
  bytes->swap(data);
  return true;
}

// Opens a data file for reading; -1 when there is none.
int OpenForReading(std::string_view name) {
  std::string path;
  if (!ResolveFile(name, &path)) return -1;
  // O_CLOEXEC keeps the descriptor out of programs started meanwhile, such as the page opener.
  return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// Opens a data file of at most `limit` bytes for reading, with its size; -1 when there is none,
// it cannot be looked at, or it is larger (then `*tooLarge`).
int OpenWithin(std::string_view name, size_t limit, uint64_t* size, bool* tooLarge) {
  *tooLarge = false;
  const int fd = OpenForReading(name);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return -1;
  }
  // Checked before any content is read, so an oversized file costs no reading or memory.
  if (static_cast<uint64_t>(st.st_size) > limit) {
    *tooLarge = true;
    close(fd);
    return -1;
  }
  *size = static_cast<uint64_t>(st.st_size);
  return fd;
}

}  // namespace

bool ReadWholeFile(std::string_view name, std::vector<uint8_t>* bytes, size_t limit, bool* tooLarge) {
  bool larger = false;
  uint64_t size = 0;
  const int fd = OpenWithin(name, limit, &size, &larger);
  if (tooLarge) *tooLarge = larger;
  if (fd < 0) return false;
  // One byte more than the limit is asked for, so that a file grown since it was looked at is seen.
  std::vector<uint8_t> data;
  // With a limit of 100, up to 101 bytes are read, and getting 101 proves the file too large.
  // kAnySize is passed on as it is, without the extra byte.
  const bool read = ReadUpTo(fd, limit == kAnySize ? limit : limit + 1, &data);
  close(fd);
  if (!read) return false;
  if (data.size() > limit) {
    if (tooLarge) *tooLarge = true;
    return false;
  }
  bytes->swap(data);
  return true;
}

// A file shorter than `count` still succeeds; the caller sees the size of `bytes`.
bool ReadFileStart(std::string_view name, std::vector<uint8_t>* bytes, size_t count) {
  const int fd = OpenForReading(name);
  if (fd < 0) return false;
  const bool read = ReadUpTo(fd, count, bytes);
  close(fd);
  return read;
}

// Writes a temporary file beside the target and renames it into place, so a reader finds either
// the old content or the whole new one. Being in the same folder keeps the rename within one file
// system.
bool WriteWholeFile(std::string_view name, const void* data, size_t size) {
  std::string path;
  if (!ResolveForWrite(name, &path)) return false;
  if (headless::ShouldFail(headless::Fault::kFileWrite)) return false;
  std::string temp = path + ".partXXXXXX";
  // mkstemp replaces the six X characters in place, so it needs a writable array ending in a zero
  // byte.
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  const auto* p = static_cast<const uint8_t*>(data);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data is synced before the rename, so that the new name does not come to stand for
  // unwritten data after a crash. EINVAL means the file cannot be synced at all and is not counted
  // as a failure.
  if (ok) ok = fsync(fd) == 0 || errno == EINVAL;
  // mkstemp creates the file for its owner only; this lets others read it.
  fchmod(fd, 0644);
  // close can report a late write error, which must stop the rename from replacing the good old
  // file.
  if (close(fd) != 0) ok = false;
  if (ok) ok = rename(pattern.data(), path.c_str()) == 0;
  if (!ok) unlink(pattern.data());
  return ok;
}

bool RemoveFile(std::string_view name) {
  std::string path;
  // A name that leads to no regular file counts as already removed.
  if (!ResolveFile(name, &path)) return true;
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool RemoveTemporaryFiles(std::string_view folder) {
  std::string path;
  if (!ResolveFolder(folder, &path)) return true;
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return false;
  // The temporary name of WriteWholeFile: the target's name, ".part" and mkstemp's six characters.
  constexpr size_t kTail = 5 + 6;
  // Names are gathered first and removed after closedir, because changing a folder during readdir
  // leaves it open which entries are still returned.
  std::vector<std::string> found;
  while (dirent* e = readdir(dir)) {
    const std::string_view n = e->d_name;
    // For "save.dat.partAb12Cd", 19 characters long, the five characters from position 8 are
    // ".part". The size must exceed the tail, so a bare ".partAb12Cd" with no target name is left
    // alone.
    if (n.size() > kTail && n.substr(n.size() - kTail, 5) == ".part") found.push_back(path + "/" + std::string(n));
  }
  closedir(dir);
  bool ok = true;
  for (const std::string& file : found) {
    struct stat st;
    // lstat looks at the entry itself, so links and folders with such a name are skipped.
    if (lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file that vanished meanwhile is no failure. After any other error the loop still tries the
    // rest and reports false at the end.
    if (unlink(file.c_str()) != 0 && errno != ENOENT) ok = false;
  }
  return ok;
}

bool MakeFolder(std::string_view name) {
  std::string path;
  if (ResolveFolder(name, &path)) return true;
  // Only the last component can be created: ResolveForWrite fails when a parent folder is missing.
  if (!ResolveForWrite(name, &path)) return false;
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

FILE* OpenStream(std::string_view name, const char* mode) {
  std::string path;
  // "r+" counts as reading too, so the file must exist; other modes may name a new file in an
  // existing folder.
  bool reading = mode && mode[0] == 'r';
  if (!(reading ? ResolveFile(name, &path) : ResolveForWrite(name, &path))) return nullptr;
  return std::fopen(path.c_str(), mode);
}

MappedFile::~MappedFile() { Close(); }

// The assignment calls Close() on this new object first, so the members must start out empty
// through their initialisers in the class.
MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    data_ = other.data_;
    size_ = other.size_;
    open_ = other.open_;
    // The source is emptied so that its destructor does not unmap the memory this object now owns.
    other.data_ = nullptr;
    other.size_ = 0;
    other.open_ = false;
  }
  return *this;
}

bool MappedFile::Open(std::string_view name, size_t limit, bool* tooLarge) {
  // The old mapping goes first, so a failed Open leaves the object closed rather than on the
  // previous file.
  Close();
  bool larger = false;
  uint64_t fileSize = 0;
  const int fd = OpenWithin(name, limit, &fileSize, &larger);
  if (tooLarge) *tooLarge = larger;
  if (fd < 0) return false;
  size_t size = static_cast<size_t>(fileSize);
  // mmap refuses a length of zero, so an empty file is open with null data and size 0; `open_`
  // tells it from a closed object.
  if (size > 0) {
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      close(fd);
      return false;
    }
    data_ = static_cast<const uint8_t*>(p);
  }
  // The mapping stays valid without the descriptor.
  close(fd);
  size_ = size;
  open_ = true;
  return true;
}

void MappedFile::Close() {
  // The reset below makes a second Close harmless, which the destructor relies on after an
  // explicit one.
  if (data_ && size_ > 0) munmap(const_cast<uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  open_ = false;
}

}  // namespace plat
