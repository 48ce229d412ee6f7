// The Sun's clock times of one date written the quick way (SunIsoTexts, as a batch record
// writes them) against AppendSunIsoText, time by time: any date from a month before the Sun's
// first year to a month after its last, and times at any offset tz files can hold, their
// readings on the date, at its edges or just off it, some with a time of day that does not
// match the instant.
//
// Input: 3 bytes of date, then for each time 3 bytes of the reading's seconds from the
// midnight (-2 to 86401), 3 of the offset (-89999 to 93599 seconds) and 1 of skew (mostly 0,
// else -2 to 2 seconds added to the time of day alone). Big-endian; up to 16 times, the last
// padded with zeros.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/sun_day.h"
#include "calc/sun_text.h"
#include "check.h"

namespace {

std::uint32_t Take(const std::uint8_t* data, std::size_t size, std::size_t& at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | (at < size ? data[at++] : 0);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  const std::chrono::sys_days first{std::chrono::year{1799} / 12 / 1};
  const std::chrono::sys_days last{std::chrono::year{2201} / 1 / 31};
  const auto span = static_cast<std::uint32_t>((last - first).count());
  const std::chrono::sys_days date =
      first + std::chrono::days{Take(data, size, at, 3) % (span + 1)};
  velunor::SunIsoTexts texts{std::chrono::year_month_day{date}};
  for (int i = 0; i < 16 && (i == 0 || at < size); ++i) {
    const long long reading = static_cast<long long>(Take(data, size, at, 3) % 86404) - 2;
    const long long offset = static_cast<long long>(Take(data, size, at, 3) % 183599) - 89999;
    const std::uint32_t skewByte = Take(data, size, at, 1);
    const long long skew = skewByte < 200 ? 0 : static_cast<long long>(skewByte % 5) - 2;
    const std::chrono::sys_seconds local =
        std::chrono::sys_seconds{date} + std::chrono::seconds{reading};
    const velunor::ClockTime time{local - std::chrono::seconds{offset},
                                  std::chrono::seconds{offset},
                                  std::chrono::seconds{reading + skew}};
    std::string quick = "|";
    texts.Append(quick, time);
    std::string general = "|";
    velunor::AppendSunIsoText(general, time);
    fuzzcheck::Require(quick == general, "\"" + quick + "\" against \"" + general + "\" (day " +
                                             std::to_string(date.time_since_epoch().count()) +
                                             ", time " + std::to_string(i) + ")");
  }
  return 0;
}
