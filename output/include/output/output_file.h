#pragma once

// Writing a whole output file (a picture) under a name a user gave.

#include <optional>
#include <string>
#include <string_view>

namespace velunor::output {

// What becomes of a name that stands for neither a regular file nor nothing yet.
enum class OtherFiles : unsigned char {
  // A FIFO or a character device (a terminal, /dev/null, a pipe's /dev/fd/N) is written in
  // place, as a shell's redirection writes it; opening a FIFO waits for its reader.
  kWriteFifosAndDevicesInPlace,
  // Only regular files are written; anything else is refused, so that the caller cannot block.
  kRefuse,
};

// Why a file was not (wholly) written. Each caller words it in its own language: velunor-calc
// in English (cli/svg_output.cpp), the windows in Czech (platform/file_failure_text.h).
struct OutputFailure {
  enum class Kind : unsigned char {
    // The system refused a step; `error` is its errno.
    kCannotOpen,            // the name, or the FIFO or device it stands for
    kCannotReplace,         // an existing file that may not be written
    kCannotCreate,          // the new file in the target's folder
    kCannotSetPermissions,  // the new file's permissions
    kCannotWrite,           // the bytes, or closing the file
    kCannotPutInPlace,      // the complete new file taking the name
    // Refused by the rules above; `error` is 0, but EISDIR for kFolder.
    kFolder,
    kLinkToNothing,
    kFifoOrDeviceRefused,  // with OtherFiles::kRefuse
    kOtherKindOfFile,      // a block device, a socket
    kChangedWhileOpened,   // a FIFO or device that was something else once opened
  };
  Kind kind;
  int error = 0;
};

// Writes `bytes` as the whole content of the file `path` names; the name is taken byte for
// byte, whatever its encoding. A regular file, or a name not taken yet, is replaced at once:
// the bytes go to a new file in the same folder, which takes the name only when it is complete
// (with the old file's permissions, or those the umask leaves for a new one), so a failure
// leaves the old file as it was. A symbolic link to a regular file keeps pointing at it, and
// its target is replaced. A folder, a block device, a socket, a link to nothing, and with
// kRefuse a FIFO or a character device are refused and left alone.
//
// Returns nothing when every byte was written, else why not, with the system's errno where the
// system gave one (ENOSPC). A reader of a FIFO that goes away makes this fail with kCannotWrite
// and EPIPE, never a SIGPIPE. Raises nothing but std::bad_alloc.
std::optional<OutputFailure> WriteOutputFile(const std::string& path, std::string_view bytes,
                                             OtherFiles others);

}  // namespace velunor::output
