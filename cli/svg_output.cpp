#include "cli/svg_output.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "output/output_file.h"

namespace velunor::cli {
namespace {

// velunor-calc's words for a file it could not write, ending in the system's reason where the
// system gave one; the README and the manual page quote them. Empty when it was written.
std::string FailureText(const std::optional<output::OutputFailure>& failure) {
  if (!failure) return {};
  using Kind = output::OutputFailure::Kind;
  const auto withReason = [&](const char* step) {
    return std::string(step) + ": " + std::strerror(failure->error);
  };
  switch (failure->kind) {
    case Kind::kCannotOpen:
      return withReason("cannot open");
    case Kind::kCannotReplace:
      return withReason("cannot replace the file");
    case Kind::kCannotCreate:
      return withReason("cannot create a file in its folder");
    case Kind::kCannotSetPermissions:
      return withReason("cannot set the new file's permissions");
    case Kind::kCannotWrite:
    case Kind::kFolder:
      return withReason("cannot write");
    case Kind::kLinkToNothing:
      return "a symbolic link to nothing; nothing written";
    case Kind::kFifoOrDeviceRefused:
      return "a FIFO or a device, not a regular file; nothing written";
    case Kind::kOtherKindOfFile:
      return "neither a regular file, a FIFO nor a character device; nothing written";
    case Kind::kChangedWhileOpened:
      return "changed into another kind of file while it was opened; nothing written";
    case Kind::kCannotPutInPlace:
      break;
  }
  // The last kind; every kind has its text above or here.
  return withReason("cannot put the new file in place");
}

std::string WriteFile(const std::string& file, std::string_view bytes) {
  return FailureText(
      output::WriteOutputFile(file, bytes, output::OtherFiles::kWriteFifosAndDevicesInPlace));
}

}  // namespace

std::string WriteCaseFile(const std::string& file, std::string_view bytes) {
  return WriteFile(file, bytes);
}

bool SvgPicturesBuilt() { return VELUNOR_CALC_SVG_BUILT != 0; }

#if VELUNOR_CALC_SVG_BUILT
namespace {

// Beside the program in the build tree; in the library folder once installed.
std::array<std::filesystem::path, 2> ModuleCandidates() {
  std::array<char, PATH_MAX> self{};
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  // readlink adds no terminator, so its length bounds the path; if it fails, the search starts
  // from the current folder.
  const std::filesystem::path folder =
      length > 0 ? std::filesystem::path(std::string(self.data(), static_cast<std::size_t>(length)))
                       .parent_path()
                 : std::filesystem::path(".");
  return {folder / VELUNOR_CALC_SVG_MODULE, folder / VELUNOR_CALC_SVG_INSTALLED_MODULE};
}

}  // namespace

std::string WriteSvgPicture(const PictureRun& run, const std::string& file) {
  using Entry = void (*)(const PictureRun&, std::string&, std::string&);
  std::string tried;
  for (const std::filesystem::path& candidate : ModuleCandidates()) {
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      tried += (tried.empty() ? "" : "; ") + std::string(dlerror());
      continue;
    }
    // The module stays loaded until the process ends: Qt registers exit handlers of its own.
    auto entry = reinterpret_cast<Entry>(dlsym(module, "VelunorCalcDrawSvg"));
    if (entry == nullptr) return candidate.string() + " has no VelunorCalcDrawSvg";
    std::string svg;
    std::string problem;
    entry(run, svg, problem);
    if (!problem.empty()) return problem;
    return WriteFile(file, svg);
  }
  return "the picture module cannot be loaded: " + tried;
}
#else
std::string WriteSvgPicture(const PictureRun&, const std::string&) { return kSvgNotBuilt; }
#endif

}  // namespace velunor::cli
