#include "output/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace velunor::output {
namespace {

using Kind = OutputFailure::Kind;
using Outcome = std::optional<OutputFailure>;

// Every byte, across short writes and interrupted calls. Returns the errno of a failure, or 0.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// The process's umask without setting it (umask() sets it, which would race with other threads
// creating files); 022 where /proc does not tell.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:")) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
  }
  return 022;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A new file beside `target` takes its name once it holds every byte. `existing` is the file
// that is replaced, null for a new name.
Outcome ReplaceRegularFile(const std::string& target, const struct stat* existing,
                           std::string_view bytes) {
  if (existing != nullptr && access(target.c_str(), W_OK) != 0) {
    return OutputFailure{Kind::kCannotReplace, errno};
  }
  std::string temporary = FolderOf(target) + "/.velunor-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return OutputFailure{Kind::kCannotCreate, errno};

  const mode_t mode = existing != nullptr ? existing->st_mode & 07777 : 0666 & ~CurrentUmask();
  int error = fchmod(fd, mode) != 0 ? errno : 0;
  Kind step = Kind::kCannotSetPermissions;
  if (error == 0) {
    error = WriteAll(fd, bytes);
    step = Kind::kCannotWrite;
  }
  if (error == 0 && fsync(fd) != 0) {
    error = errno;
    step = Kind::kCannotWrite;
  }
  if (close(fd) != 0 && error == 0) {
    error = errno;
    step = Kind::kCannotWrite;
  }
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    step = Kind::kCannotPutInPlace;
  }
  if (error != 0) {
    unlink(temporary.c_str());
    return OutputFailure{step, error};
  }
  return std::nullopt;
}

// Keeps a SIGPIPE that a write raises from ending the process: the write fails with EPIPE
// instead. The signal is blocked in this thread only, and one this write raised is taken off
// again, so a SIGPIPE meant for something else still arrives.
class SigpipeHeldBack {
 public:
  SigpipeHeldBack() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeHeldBack() {
    if (raised_ && !wasPending_) {
      const timespec none{};
      sigtimedwait(&pipe_, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeldBack(const SigpipeHeldBack&) = delete;
  SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

  void noteFailure(int error) { raised_ = raised_ || error == EPIPE; }

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool wasPending_ = false;
  bool raised_ = false;
};

Outcome WriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return OutputFailure{Kind::kCannotOpen, errno};
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !(S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode))) {
    close(fd);
    return OutputFailure{Kind::kChangedWhileOpened};
  }
  int error = 0;
  {
    SigpipeHeldBack held;
    error = WriteAll(fd, bytes);
    held.noteFailure(error);
  }
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) return OutputFailure{Kind::kCannotWrite, error};
  return std::nullopt;
}

}  // namespace

std::optional<OutputFailure> WriteOutputFile(const std::string& path, std::string_view bytes,
                                             OtherFiles others) {
  if (path.empty()) return OutputFailure{Kind::kCannotOpen, ENOENT};
  struct stat found {};
  if (stat(path.c_str(), &found) != 0) {
    const int error = errno;
    struct stat link {};
    if (error == ENOENT && lstat(path.c_str(), &link) == 0) {
      return OutputFailure{Kind::kLinkToNothing};
    }
    if (error != ENOENT) return OutputFailure{Kind::kCannotOpen, error};
    return ReplaceRegularFile(path, nullptr, bytes);
  }
  if (S_ISREG(found.st_mode)) {
    // Through a symbolic link, the file it points at is replaced and the link stays.
    const std::unique_ptr<char, decltype(&std::free)> target(realpath(path.c_str(), nullptr),
                                                             &std::free);
    if (target == nullptr) return OutputFailure{Kind::kCannotOpen, errno};
    return ReplaceRegularFile(target.get(), &found, bytes);
  }
  if (S_ISDIR(found.st_mode)) return OutputFailure{Kind::kFolder, EISDIR};
  if (S_ISFIFO(found.st_mode) || S_ISCHR(found.st_mode)) {
    if (others == OtherFiles::kRefuse) return OutputFailure{Kind::kFifoOrDeviceRefused};
    return WriteInPlace(path, bytes);
  }
  return OutputFailure{Kind::kOtherKindOfFile};
}

}  // namespace velunor::output
