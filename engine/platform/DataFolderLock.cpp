/*
 * Guards a data folder with an exclusive flock on a file inside it. Acquire reports its result
 * through `outcome` and `why`, and the object it returns owns the descriptor that carries the
 * lock.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, Outcome& outcome,
                                                        std::string& why) {
  const std::string path = folder + "/" + FILE_NAME;
  // Opened without O_TRUNC, since the lock is not yet held and truncating would erase the holder's
  // process id. O_CLOEXEC keeps a launched program from inheriting the descriptor and with it the
  // lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    outcome = Outcome::FAILED;
    why = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because pread and close may overwrite errno.
    const int err = errno;
    // The holder wrote its process id into the file.
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    ::close(fd);
    if (err != EWOULDBLOCK) {
      outcome = Outcome::FAILED;
      why = "cannot lock " + path + ": " + std::strerror(err);
      return nullptr;
    }
    outcome = Outcome::HELD;
    std::string holder = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    why = "another instance of the game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
          " is using the data folder " + folder;
    return nullptr;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first: writing "99" over "12345" would otherwise leave old digits behind.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // Only the message of a second instance loses the process id.
  }
  outcome = Outcome::ACQUIRED;
  why.clear();
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }
