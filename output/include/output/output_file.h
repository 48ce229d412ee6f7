#pragma once

// Writing a whole output file (a picture) under a name a user gave.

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

// Writes `bytes` as the whole content of the file `path` names; the name is taken byte for
// byte, whatever its encoding. A regular file, or a name not taken yet, is replaced at once:
// the bytes go to a new file in the same folder, which takes the name only when it is complete
// (with the old file's permissions, or those the umask leaves for a new one), so a failure
// leaves the old file as it was. A symbolic link to a regular file keeps pointing at it, and
// its target is replaced. A folder, a block device, a socket, a link to nothing, and with
// kRefuse a FIFO or a character device are refused and left alone.
//
// Returns an empty text when every byte was written, else why not, ending in the system's own
// reason where the system gave one ("No space left on device"). A reader of a FIFO that goes
// away makes this fail with EPIPE's reason, never a SIGPIPE. Raises nothing but
// std::bad_alloc.
std::string WriteOutputFile(const std::string& path, std::string_view bytes, OtherFiles others);

}  // namespace velunor::output
