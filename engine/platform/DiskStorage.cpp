#include "engine/platform/DiskStorage.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <utility>

#include "engine/core/Application.h"

namespace fs = std::filesystem;

namespace {

std::atomic<uint64_t> tempCounter{0};

// Closes on scope exit unless released; keeps every early return from leaking a descriptor.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The length of `fd`'s file once a torn last line (text after the last newline) is cut
// off; the whole length when it ends with a newline or is empty. -1 with errno on failure.
off_t WholeLinesLength(int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return -1;
  off_t end = st.st_size;
  char buffer[4096];
  while (end > 0) {
    const off_t from = std::max<off_t>(0, end - static_cast<off_t>(sizeof buffer));
    const ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(end - from), from);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) return from;
    for (ssize_t i = n - 1; i >= 0; --i) {
      if (buffer[i] == '\n') return from + i + 1;
    }
    end = from;
  }
  return 0;
}

void RemoveStaleTemps(const fs::path& target) {
  // Temporary files left by a write that died midway; never the target itself.
  std::error_code ec;
  const std::string prefix = target.filename().string() + ".tmp-";
  for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
    if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), ec);
  }
}

// The folder part of a full path ("." for a bare name).
std::string_view FolderOf(std::string_view full) {
  const std::size_t slash = full.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? full.substr(0, 1) : full.substr(0, slash);
}

// Paths built for each read and write, kept per thread: the record is saved on every kill,
// and its paths are the same each time.
struct PathScratch {
  std::string full, previous, temp, folder, read;
};
PathScratch& Scratch() {
  thread_local PathScratch scratch;
  return scratch;
}

}  // namespace

bool DiskStorage::WriteAll(int fd, std::string_view text, int& err) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const std::size_t room = Room(left);
    if (room == 0) {
      err = ENOSPC;
      return false;
    }
    ssize_t n = ::write(fd, p, std::min(left, room));
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

const char* StorageStepName(StorageStep step) {
  switch (step) {
    case StorageStep::MAKE_FOLDER: return "creating the folder";
    case StorageStep::OPEN_TEMP: return "creating the temporary file";
    case StorageStep::WRITE: return "writing";
    case StorageStep::SYNC_FILE: return "syncing the file";
    case StorageStep::CLOSE: return "closing the file";
    case StorageStep::KEEP_PREVIOUS: return "keeping the previous version";
    case StorageStep::RENAME: return "renaming over the old file";
    case StorageStep::SYNC_FOLDER: return "syncing the folder";
    case StorageStep::READ: return "reading";
    case StorageStep::APPEND: return "appending";
    case StorageStep::REMOVE: return "removing";
  }
  return "?";
}

DiskStorage::DiskStorage(std::string root) : root_(std::move(root)) {}

std::string DiskStorage::Root() const { return std::string(RootView()); }

std::string_view DiskStorage::RootView() const {
  return root_.empty() ? std::string_view(Application::persistentDataPath) : std::string_view(root_);
}

void DiskStorage::FullPathInto(std::string_view relativePath, std::string& out) const {
  std::string_view root = RootView();
  if (root.empty()) {
    out.assign(relativePath);
    return;
  }
  if (root.back() == '/') root.remove_suffix(1);
  out.assign(root);
  out += '/';
  out.append(relativePath);
}

std::string DiskStorage::FullPath(std::string_view relativePath) const {
  std::string out;
  FullPathInto(relativePath, out);
  return out;
}

bool DiskStorage::IsSafeRelativePath(std::string_view rel, std::string& error) {
  if (rel.empty()) {
    error = "empty file name";
    return false;
  }
  if (rel.front() == '/') {
    error = fmt::format("\"{}\" is absolute; files live inside the data folder", rel);
    return false;
  }
  for (std::size_t at = 0; at <= rel.size();) {
    const std::size_t end = std::min(rel.find('/', at), rel.size());
    if (rel.substr(at, end - at) == "..") {
      error = fmt::format("\"{}\" leaves the data folder", rel);
      return false;
    }
    at = end + 1;
  }
  if (rel.find('\0') != std::string_view::npos) {
    error = "file name holds a NUL character";
    return false;
  }
  return true;
}

IoResult DiskStorage::Check(std::string_view rel, std::string& full) const {
  std::string why;
  if (!IsSafeRelativePath(rel, why)) return IoResult::Failed("refused file name: " + why);
  if (RootView().empty()) return IoResult::Failed("no data folder is set");
  FullPathInto(rel, full);
  return IoResult::Success();
}

IoResult DiskStorage::CheckWrite(std::string_view rel, std::string& full) const {
  if (!refusal_.empty()) return IoResult::Failed(FullPath(rel) + ": not written: " + refusal_);
  return Check(rel, full);
}

IoResult DiskStorage::StepFailed(StorageStep step, const std::string& full, int err) const {
  return IoResult::Failed(full + ": " + StorageStepName(step) + " failed: " + std::strerror(err));
}

bool DiskStorage::Exists(std::string_view rel) const {
  std::string& full = Scratch().full;
  if (!Check(rel, full).Ok()) return false;
  struct stat st{};
  return ::lstat(full.c_str(), &st) == 0;
}

IoResult DiskStorage::ReadText(std::string_view rel, std::string& out) {
  std::string& full = Scratch().full;
  if (IoResult r = Check(rel, full); !r.Ok()) return r;
  bool abandon = false;
  if (int err = InjectFault(StorageStep::READ, abandon)) return StepFailed(StorageStep::READ, full, err);
  // Non-blocking, so that opening a pipe in the file's place does not wait for a writer.
  Fd fd(::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno == ENOENT) return IoResult::NotFound(full + ": no such file");
    return StepFailed(StorageStep::READ, full, errno);
  }
  struct stat st{};
  if (::fstat(fd.Get(), &st) != 0) return StepFailed(StorageStep::READ, full, errno);
  if (S_ISDIR(st.st_mode)) return StepFailed(StorageStep::READ, full, EISDIR);
  if (!S_ISREG(st.st_mode)) return IoResult::Failed(full + ": reading refused: not a regular file");
  auto tooLarge = [&] {
    return IoResult::Failed(full + ": reading refused: larger than " + std::to_string(MAX_READ_BYTES) + " bytes");
  };
  if (static_cast<uint64_t>(st.st_size) > MAX_READ_BYTES) return tooLarge();
  // Read beside `out`, which takes the text (and its buffer) only when the whole file came.
  std::string& text = Scratch().read;
  text.clear();
  char buffer[16384];
  while (true) {
    if (text.size() > MAX_READ_BYTES) return tooLarge();  // it grows while we read
    ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return StepFailed(StorageStep::READ, full, errno);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  out.swap(text);
  return IoResult::Success();
}

bool DiskStorage::Holds(std::string_view rel, std::string_view text) {
  std::string& full = Scratch().full;
  if (!Check(rel, full).Ok()) return false;
  bool abandon = false;
  if (InjectFault(StorageStep::READ, abandon) != 0) return false;
  Fd fd(::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) return false;
  struct stat st{};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<uint64_t>(st.st_size) != text.size()) return false;
  char buffer[16384];
  std::size_t at = 0;
  while (true) {
    ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    const auto got = static_cast<std::size_t>(n);
    // The file may have grown since the size was taken.
    if (got > text.size() - at || std::memcmp(buffer, text.data() + at, got) != 0) return false;
    at += got;
  }
  return at == text.size();
}

IoResult DiskStorage::WriteText(std::string_view rel, std::string_view text, std::string_view keepPreviousAs) {
  PathScratch& scratch = Scratch();
  std::string& full = scratch.full;
  if (IoResult r = CheckWrite(rel, full); !r.Ok()) return r;
  std::string& previous = scratch.previous;
  previous.clear();
  if (!keepPreviousAs.empty()) {
    if (IoResult r = CheckWrite(keepPreviousAs, previous); !r.Ok()) return r;
  }
  std::string& folder = scratch.folder;
  folder.assign(FolderOf(full));
  bool abandon = false;
  auto fault = [&](StorageStep step) {
    const int err = InjectFault(step, abandon);
    if (abandon) swept_.clear();  // as after a crash: the next write looks for what it left
    return err;
  };

  // 1. The folder exists.
  if (int err = fault(StorageStep::MAKE_FOLDER)) return StepFailed(StorageStep::MAKE_FOLDER, folder, err);
  if (struct stat st{}; ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::error_code ec;
    fs::create_directories(fs::path(folder), ec);
    if (ec) return StepFailed(StorageStep::MAKE_FOLDER, folder, ec.value());
  }
  // What a write that died midway left: looked for once per file and session.
  if (std::find(swept_.begin(), swept_.end(), full) == swept_.end()) {
    RemoveStaleTemps(fs::path(full));
    swept_.push_back(full);
  }

  // 2. A temporary file beside the target, so the rename stays within one file system.
  std::string& temp = scratch.temp;
  temp.clear();
  fmt::format_to(std::back_inserter(temp), "{}.tmp-{}-{}", full, ::getpid(), ++tempCounter);
  if (int err = fault(StorageStep::OPEN_TEMP)) return StepFailed(StorageStep::OPEN_TEMP, temp, err);
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.Get() < 0) return StepFailed(StorageStep::OPEN_TEMP, temp, errno);
  // A crash leaves the temporary file behind (the next write sweeps it); a reported
  // failure removes it.
  auto failAndClean = [&](StorageStep step, int err) {
    ::close(fd.Release());
    if (!abandon) ::unlink(temp.c_str());
    return StepFailed(step, full, err);
  };
  auto sysError = [](bool failed) { return failed ? errno : 0; };

  // 3. Write, 4. sync, 5. close: a late close error can still mean lost data.
  int err = fault(StorageStep::WRITE);
  if (err == 0) WriteAll(fd.Get(), text, err);
  if (err) return failAndClean(StorageStep::WRITE, err);
  err = fault(StorageStep::SYNC_FILE);
  if (err == 0) err = sysError(::fsync(fd.Get()) != 0);
  if (err) return failAndClean(StorageStep::SYNC_FILE, err);
  err = fault(StorageStep::CLOSE);
  if (err) return failAndClean(StorageStep::CLOSE, err);
  if (::close(fd.Release()) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    return StepFailed(StorageStep::CLOSE, full, err);
  }

  // 6. The previous version steps aside; the folder sync below covers both renames.
  bool keptPrevious = false;
  if (!previous.empty()) {
    err = fault(StorageStep::KEEP_PREVIOUS);
    if (err == 0) err = sysError(::rename(full.c_str(), previous.c_str()) != 0);
    if (err == ENOENT) err = 0;  // no previous version
    else if (err == 0) keptPrevious = true;
    if (err) {
      if (!abandon) ::unlink(temp.c_str());
      return StepFailed(StorageStep::KEEP_PREVIOUS, full, err);
    }
  }

  // 7. Rename over the target: the atomic moment.
  err = fault(StorageStep::RENAME);
  if (err == 0) err = sysError(::rename(temp.c_str(), full.c_str()) != 0);
  if (err) {
    if (!abandon) {
      ::unlink(temp.c_str());
      if (keptPrevious) ::rename(previous.c_str(), full.c_str());  // the file as it was
    }
    return StepFailed(StorageStep::RENAME, full, err);
  }

  // 8. Sync the folder so the rename itself is on the disk. Some file systems cannot
  // sync folders (EINVAL); the data is written all the same.
  err = fault(StorageStep::SYNC_FOLDER);
  if (err == 0) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    err = sysError(dir.Get() < 0 || ::fsync(dir.Get()) != 0);
    if (err == EINVAL) err = 0;
  }
  if (err) {
    return IoResult::Unsynced(folder + ": " + StorageStepName(StorageStep::SYNC_FOLDER) +
                              " failed: " + std::strerror(err) + " (" + full +
                              " is written, but whether it survives a power cut is in doubt)");
  }
  return IoResult::Success();
}

IoResult DiskStorage::AppendText(std::string_view rel, std::string_view text) {
  // The path is built in the kept scratch and the folder made only when it is missing, so
  // that a journal line costs no allocation.
  std::string& full = Scratch().full;
  if (IoResult r = CheckWrite(rel, full); !r.Ok()) return r;
  bool abandon = false;
  if (int err = InjectFault(StorageStep::APPEND, abandon)) return StepFailed(StorageStep::APPEND, full, err);
  constexpr int flags = O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC;
  int opened = ::open(full.c_str(), flags, 0644);
  if (opened < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    std::error_code ec;
    const fs::path folder = fs::path(full).parent_path();
    fs::create_directories(folder, ec);
    if (ec) return StepFailed(StorageStep::MAKE_FOLDER, folder.string(), ec.value());
    opened = ::open(full.c_str(), flags, 0644);
  }
  Fd fd(opened);
  if (fd.Get() < 0) return StepFailed(StorageStep::APPEND, full, errno);
  const off_t whole = WholeLinesLength(fd.Get());
  if (whole < 0) return StepFailed(StorageStep::APPEND, full, errno);
  struct stat st{};
  if (::fstat(fd.Get(), &st) != 0) return StepFailed(StorageStep::APPEND, full, errno);
  if (whole < st.st_size && ::ftruncate(fd.Get(), whole) != 0) return StepFailed(StorageStep::APPEND, full, errno);
  int err = 0;
  if (!WriteAll(fd.Get(), text, err)) {
    // Whole or not at all: what did fit is taken back.
    if (::ftruncate(fd.Get(), whole) != 0) {
      return IoResult::Failed(full + ": appending failed: " + std::strerror(err) +
                              ", and the part written could not be taken back: " + std::strerror(errno));
    }
    return StepFailed(StorageStep::APPEND, full, err);
  }
  if (::close(fd.Release()) != 0) return StepFailed(StorageStep::CLOSE, full, errno);
  return IoResult::Success();
}

IoResult DiskStorage::Remove(std::string_view rel) {
  std::string full;
  if (IoResult r = CheckWrite(rel, full); !r.Ok()) return r;
  bool abandon = false;
  if (int err = InjectFault(StorageStep::REMOVE, abandon)) return StepFailed(StorageStep::REMOVE, full, err);
  if (::unlink(full.c_str()) != 0 && errno != ENOENT) return StepFailed(StorageStep::REMOVE, full, errno);
  return IoResult::Success();
}

IoResult DiskStorage::Move(std::string_view from, std::string_view to) {
  std::string src;
  std::string dst;
  if (IoResult r = CheckWrite(from, src); !r.Ok()) return r;
  if (IoResult r = CheckWrite(to, dst); !r.Ok()) return r;
  bool abandon = false;
  if (int err = InjectFault(StorageStep::RENAME, abandon)) return StepFailed(StorageStep::RENAME, src, err);
  if (::rename(src.c_str(), dst.c_str()) != 0) {
    if (errno == ENOENT) return IoResult::NotFound(src + ": no such file");
    return StepFailed(StorageStep::RENAME, src, errno);
  }
  return IoResult::Success();
}
