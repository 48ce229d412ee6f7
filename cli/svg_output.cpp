#include "cli/svg_output.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "output/output_file.h"

namespace velunor::cli {

std::string WriteCaseFile(const std::string& file, std::string_view bytes) {
  return output::WriteOutputFile(file, bytes, output::OtherFiles::kWriteFifosAndDevicesInPlace);
}

bool SvgPicturesBuilt() { return VELUNOR_CALC_SVG_BUILT != 0; }

#if VELUNOR_CALC_SVG_BUILT
namespace {

// Beside the program in the build tree; in the library folder once installed.
std::array<std::filesystem::path, 2> ModuleCandidates() {
  std::array<char, PATH_MAX> self{};
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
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
    return output::WriteOutputFile(file, svg, output::OtherFiles::kWriteFifosAndDevicesInPlace);
  }
  return "the picture module cannot be loaded: " + tried;
}
#else
std::string WriteSvgPicture(const PictureRun&, const std::string&) { return kSvgNotBuilt; }
#endif

}  // namespace velunor::cli
